/*
 * Tests the treatment records against a freshly opened database that holds one seeded customer.
 * The tests cover creating, saving, searching, listing, deleting, rights and navigation. The
 * fixture helpers read one value by SQL and create a treatment through the same New-then-Save
 * sequence the window uses. Messages the code raises are collected in meldungen instead of being
 * shown. Antworten queues the replies to yes/no questions; with no reply queued, a question counts
 * as no, as the delete test shows.
 */
#include "appointments/behandlung.h"
#include "search/finden.h"
#include "data/datenbank.h"
#include "base/befehle.h"
#include "base/benutzer.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/rechte.h"
#include "base/textformen.h"
#include "support/testumgebung.h"

using namespace lumora;

class Behandlungen : public test::Umgebung {
  protected:
    // The customer row is needed because BehandlungNeu refuses while the customer table is empty,
    // as the rights test below shows. Clearing meldungen keeps setup messages out of each test's
    // counts.
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        test::Sql("INSERT INTO tblKunde (Art,Nummer,Firma) VALUES ('Kunde','00001','Berger');");
        meldungen.clear();
    }
    // Feld(1, 0) is read only when nrow > 0. An empty result gives "<keine>", so a missing row
    // never matches an expected value.
    std::string wert(const std::string &sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    // Save returns the new id on success and 0 on refusal. The tests compare against both.
    int neu(const std::string &kuerzel, const std::string &dauer, const std::string &bezeichnung) {
        BehandlungForm f;
        EXPECT_EQ(BehandlungNeu(f), 1);
        f.Kuerzel = kuerzel;
        f.Dauer = dauer;
        f.Bezeichnung = bezeichnung;
        return BehandlungSpeichern(f);
    }
};

TEST_F(Behandlungen, NeueBehandlungMitDauerNullUndApostrophen) {
    BehandlungForm f;
    ASSERT_EQ(BehandlungNeu(f), 1);
    // The fields compare in the order ID, Kuerzel, Dauer, Bezeichnung, so a new form has only the
    // duration preset, to "0".
    EXPECT_EQ(f, (BehandlungForm{"", "", "0", ""}));
    EXPECT_EQ(MyProg.Behandlung.New, 1);
    f.Kuerzel = "GB'1";
    f.Bezeichnung = "Gesichtsbehandlung 'Deluxe'";
    const int id = BehandlungSpeichern(f);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(meldungen.empty());
    // Save writes the stored row back into the form: the id is filled in and each straight
    // apostrophe has become ´.
    EXPECT_EQ(f, (BehandlungForm{std::to_string(id), "GB´1", "0", "Gesichtsbehandlung ´Deluxe´"}));
    EXPECT_EQ(MyProg.Behandlung.New, 0);
    EXPECT_EQ(MyProg.IBehandlung.Total, 1);

    // The treatment search finds it by its description.
    ListGrid treffer;
    // The grid must be laid out for the treatment search before BehandlungFinden fills it. Column
    // 1 of a hit holds the record id.
    SuchListeAnlegen(SuchFamilie::Behandlung, treffer);
    ASSERT_EQ(BehandlungFinden(treffer, "Deluxe", "", "Bezeichnung", "Kürzel", "  ", 0), 1);
    ASSERT_EQ(treffer.Zeilen(), 1);
    EXPECT_EQ(treffer.Zelle(0, 1), std::to_string(id));
}

TEST_F(Behandlungen, DauerWirdAlsGanzeMinutenGespeichert) {
    // Each pair is the typed duration and the stored one: "45" stays, an empty input becomes "0"
    // and a leading space is dropped (" 20" gives "20").
    const std::pair<const char *, const char *> faelle[] = {{"45", "45"}, {"", "0"}, {" 20", "20"}};
    for (const auto &[eingabe, gespeichert] : faelle) {
        const int id = neu("K", eingabe, "B");
        ASSERT_GT(id, 0) << eingabe;
        EXPECT_EQ(wert(Format("SELECT Dauer FROM tblBehandlung WHERE ID_B==%i", id)), gespeichert) << eingabe;
    }
    EXPECT_TRUE(meldungen.empty());
    // Anything but whole minutes is refused with a message instead of being stored as 0 or cut.
    for (const char *eingabe : {"abc", "-5", "30 Min", "1,5"}) {
        meldungen.clear();
        EXPECT_EQ(neu("K", eingabe, "B"), 0) << eingabe;
        ASSERT_EQ(meldungen.size(), 1u) << eingabe;
        EXPECT_NE(meldungen[0].text.find("im Feld \"Dauer (Minuten)\""), std::string::npos) << meldungen[0].text;
        // Clears the status that the refused save left behind, so the next neu() starts from the
        // same state as the first.
        MyProg.Behandlung = tagSTATUS{};
    }
    // Only the three accepted durations created rows, so the count is 3 and none of the refused
    // inputs was stored.
    EXPECT_EQ(wert("SELECT count(*) FROM tblBehandlung"), "3");
}

// Creating a treatment is governed by the customer right Kunde_Neu, not by a treatment right. Both
// refusals leave the form untouched, which is why Kuerzel still reads "bleibt", and New stays 0.
TEST_F(Behandlungen, NeuVerweigertOhneRechtOderOhneKunden) {
    Benutzer.Kunde_Neu = 0;
    BehandlungForm f;
    f.Kuerzel = "bleibt";
    EXPECT_EQ(BehandlungNeu(f), 0);
    Benutzer.Kunde_Neu = 1;
    test::Sql("DELETE FROM tblKunde;");
    EXPECT_EQ(BehandlungNeu(f), 0);
    EXPECT_EQ(f.Kuerzel, "bleibt");
    EXPECT_EQ(MyProg.Behandlung.New, 0);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text,
              "Sie haben keine Berechtigung, eine neue Behandlung einzugeben.\nDiese Berechtigung "
              "wird Ihnen von Ihrem Administrator bei der Mitarbeiterverwaltung zugeteilt.");
    // The missing-right refusal is raised as an error message (MB_FEHLER).
    EXPECT_EQ(meldungen[0].art, MB_FEHLER);
    EXPECT_EQ(meldungen[1].text,
              "Die Kundendatenbank ist leer. Bitte geben Sie zu erst einen Kunden ein.\n Danach "
              "können Sie für diesen Kunden Fahrzeuge, Werkstattaufträge, Rechnungen, Briefe "
              "eingeben.");
}

// Changing and deleting a treatment follow Kunde_Change and Kunde_Del.
TEST_F(Behandlungen, AendernUndLoeschenNachKundenrechten) {
    const int id = neu("M", "30", "Maniküre");
    Benutzer.Kunde_Change = Benutzer.Kunde_Del = 0;
    BehandlungForm f;
    ASSERT_EQ(SetBehandlungRecord(f, id), 1);
    // Marks the loaded record as edited, as the window does on an edit, so that Save treats it as
    // a change of an existing record.
    DatensatzGeaendert(MyProg.Behandlung);
    f.Dauer = "60";
    EXPECT_EQ(BehandlungSpeichern(f), 0);
    EXPECT_EQ(BehandlungLoeschen(id), 0);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text, KeineBerechtigungText(Fenster::Behandlung, Aktion::Aendern));
    EXPECT_EQ(meldungen[1].text,
              "Sie haben keine Berechtigung, eine Behandlung zulöschen.\nDiese Berechtigung wird "
              "Ihnen von Ihrem Administrator bei der Mitarbeiterverwaltung zugeteilt.");
    // The refused change left the stored duration at 30.
    EXPECT_EQ(wert(Format("SELECT Dauer FROM tblBehandlung WHERE ID_B==%i", id)), "30");

    Benutzer.Kunde_Change = 1;
    // The same form saves once the right is back; Save returns the existing id and clears Changed.
    EXPECT_EQ(BehandlungSpeichern(f), id);
    EXPECT_EQ(wert(Format("SELECT Dauer FROM tblBehandlung WHERE ID_B==%i", id)), "60");
    EXPECT_EQ(MyProg.Behandlung.Changed, 0);
}

TEST_F(Behandlungen, LoeschenDerLetztenZeileRuecktDenCursor) {
    neu("A", "10", "Eins");
    neu("B", "20", "Zwei");
    const int letzte = neu("C", "30", "Drei");
    ListGrid grid;
    BehandlungListeAnlegen(grid);
    AddAllAlleBehandlungInList(grid);
    ASSERT_EQ(grid.Zeilen(), 3);
    // A list row holds the id twice, then Kuerzel, Dauer and Bezeichnung.
    EXPECT_EQ(grid.Zeile(2),
              (std::vector<std::string>{std::to_string(letzte), std::to_string(letzte), "C", "30", "Drei"}));
    EXPECT_EQ(grid.Kopf(4), "Bezeichnung");
    // The cursor is 1-based, so 3 of 3 points at the last row, the one about to be deleted.
    MyProg.IBehandlung.Cursor = 3;

    EXPECT_EQ(BehandlungLoeschen(letzte), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Wollen Sie die Behandlung wirklich löschen?");
    // The question carries the record as "Kuerzel Bezeichnung".
    EXPECT_EQ(meldungen[0].datensatz, "C Drei");
    EXPECT_EQ(meldungen[0].art, MB_JANEIN_VORSICHT);

    Antworten({IDJA});
    EXPECT_EQ(BehandlungLoeschen(letzte), 1);
    EXPECT_EQ(MyProg.IBehandlung.Total, 2);
    // After the delete, Total drops from 3 to 2 and the cursor moves from 3 to 2, so it stays
    // within the remaining rows.
    EXPECT_EQ(MyProg.IBehandlung.Cursor, 2);
    AddAllAlleBehandlungInList(grid);
    EXPECT_EQ(grid.Zeilen(), 2);
}

TEST_F(Behandlungen, NavigationUndBefehlszustand) {
    // Cursor comes first and Total second. Navigation returns the 0-based row to go to, or -1 when
    // there is none: from row 1 of 2, next and last both give row index 1, and previous gives -1.
    MyProg.IBehandlung = {1, 2};
    EXPECT_EQ(DatensatzNavigation(BehandlungModul(), CMD_NAECHSTER), 1);
    EXPECT_EQ(DatensatzNavigation(BehandlungModul(), CMD_LETZTER), 1);
    EXPECT_EQ(DatensatzNavigation(BehandlungModul(), CMD_VORHERIGER), -1);
    auto b = DatensatzBefehlsZustand(BehandlungModul(), true);
    EXPECT_TRUE(b.Neu && b.Suchen && b.Loeschen && b.Naechster);
    // Speichern stays off while nothing is edited, and Erster is off because the cursor already
    // sits on the first row.
    EXPECT_FALSE(b.Speichern || b.Erster);

    BehandlungForm f;
    ASSERT_EQ(BehandlungNeu(f), 1);
    DatensatzGeaendert(MyProg.Behandlung); // an edit of a new record leaves it new
    EXPECT_EQ(MyProg.Behandlung.Changed, 0);
    b = DatensatzBefehlsZustand(BehandlungModul(), false);
    EXPECT_TRUE(b.Speichern && b.Abbrechen);
    // While a new record is open, only Save and Cancel are offered, and navigation is refused with
    // -1.
    EXPECT_FALSE(b.Neu || b.Suchen || b.Loeschen || b.Liste);
    EXPECT_EQ(DatensatzNavigation(BehandlungModul(), CMD_ERSTER), -1);
    DatensatzAbbrechen(BehandlungModul());
    EXPECT_EQ(MyProg.Behandlung.New, 0);
    MyProg.IBehandlung = {0, 0};
    // With no rows (Total 0), even the first row cannot be reached.
    EXPECT_EQ(DatensatzNavigation(BehandlungModul(), CMD_ERSTER), -1);
}
