/*
 * Tests the appointment book against two seeded staff members and one customer with id 7. The
 * overlap tests cover the rule, its question on save and its skip on duplication. Other tests
 * cover saved sort columns, input checks, treatments that lengthen an appointment, the
 * quarter-hour day list, the week boxes, command checks, the preselected new form and reminders.
 * Two tests fork workstations that start together and check that a booking or a reminder happens
 * only once.
 */
#include "appointments/termin.h"
#include "data/datenbank.h"
#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/listgrid.h"
#include "base/programm.h"
#include "base/meldung.h"
#include "base/textformen.h"
#include "support/testumgebung.h"


#include <functional>

using namespace lumora;

namespace {

// These are staff entries in the padded "id - Name" form that the appointment's Mitarbeiter field
// stores and compares.
const std::string ANNA = "001 - Anna Bäcker";
const std::string BEA = "002 - Beate Müller";

class Termine : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        test::Sql("INSERT INTO tblMitarbeiter (ID_MA,Name) VALUES (1,'Anna Bäcker');");
        test::Sql("INSERT INTO tblMitarbeiter (ID_MA,Name) VALUES (2,'Beate Müller');");
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma) VALUES (7,'Kunde','00007','Jörg Öztürk');");
        meldungen.clear();
    }
    // Builds a form without saving it. Erinnern "0" gives no lead time before the start.
    TerminForm termin(const std::string &mitarbeiter, const std::string &tag, const std::string &vom,
                      const std::string &bis, const std::string &bemerkung = "Maniküre") {
        TerminForm f;
        f.Mitarbeiter = mitarbeiter;
        f.Termin_am = tag;
        f.Termin_vom = vom;
        f.Termin_bis = bis;
        f.Bemerkung = bemerkung;
        f.Erinnern = "0";
        return f;
    }
    // Saves in Neu mode, so the overlap check and its question apply. It returns the id, or 0 when
    // the save is refused.
    int neu(const std::string &mitarbeiter, const std::string &tag, const std::string &vom, const std::string &bis,
            const std::string &bemerkung = "Maniküre") {
        TerminForm f = termin(mitarbeiter, tag, vom, bis, bemerkung);
        return TerminSpeichern(f, TerminModus::Neu);
    }
    std::string wert(const std::string &sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    // Counts only the overlap questions, so other messages in meldungen do not change the result.
    int fragen() const {
        int n = 0;
        for (const auto &m : meldungen)
            n += m.text == TERMIN_UEBERSCHNEIDUNG_FRAGE;
        return n;
    }
    // Two forked workstations released at the same moment, the first while a third connection
    // holds the write lock; returns their exit codes.
    std::vector<int> zweiArbeitsplaetze(const std::function<int()> &arbeit) {
        return Arbeitsplaetze(2, [&](int) { return arbeit(); });
    }
};

// ---- Overlap ------------------------------------------------------------------------------------

TEST_F(Termine, UeberschneidungNachDerRegel) {
    // This is the appointment that every case below is checked against: 10:00 to 10:30 on the same
    // day.
    ASSERT_GT(neu(ANNA, "09.03.2015", "10:00", "10:30"), 0);
    struct Fall {
        std::string mitarbeiter, tag, vom, bis;
        int treffer;
    };
    // The ends count as inside: 10:30-11:00 touches the existing end and overlaps, while
    // 10:31-11:00 leaves a one-minute gap and does not. Overlap also needs the same staff member
    // and the same day.
    const Fall faelle[] = {
        {ANNA, "09.03.2015", "10:30", "11:00", 1}, // starts when the other ends
        {ANNA, "09.03.2015", "09:30", "10:00", 1}, // ends when the other starts
        {ANNA, "09.03.2015", "09:00", "12:00", 1}, // encloses it
        {ANNA, "09.03.2015", "10:10", "10:20", 1}, // lies inside
        {ANNA, "09.03.2015", "10:15", "10:45", 1},
        {ANNA, "09.03.2015", "10:31", "11:00", 0},
        {ANNA, "09.03.2015", "09:00", "09:59", 0},
        {BEA, "09.03.2015", "10:00", "10:30", 0}, // another staff member
        {ANNA, "10.03.2015", "10:00", "10:30", 0}, // another day
    };
    for (const auto &f : faelle)
        EXPECT_EQ(GetMonteuerTermin(f.mitarbeiter, f.tag, f.vom, f.bis, 0), f.treffer)
            << f.mitarbeiter << " " << f.tag << " " << f.vom << "-" << f.bis;

    // Saving asks; no keeps nothing, yes saves anyway.
    Antworten({IDNEIN});
    EXPECT_EQ(neu(ANNA, "09.03.2015", "10:30", "11:00"), 0);
    EXPECT_EQ(fragen(), 1);
    EXPECT_EQ(GetAnzahlTermine(), 1);
    Antworten({IDJA});
    EXPECT_GT(neu(ANNA, "09.03.2015", "10:30", "11:00"), 0);
    EXPECT_EQ(fragen(), 2);
    // A different staff member in the same slot is saved without a question.
    EXPECT_GT(neu(BEA, "09.03.2015", "10:30", "11:00"), 0);
    EXPECT_EQ(fragen(), 2);
    EXPECT_EQ(GetAnzahlTermine(), 3);
}

TEST_F(Termine, AendernFindetSichNichtSelbst) {
    const int id = neu(ANNA, "09.03.2015", "10:00", "10:30");
    const int andere = neu(ANNA, "09.03.2015", "12:00", "13:00");
    ASSERT_GT(andere, 0);
    TerminForm f;
    ASSERT_EQ(SetTerminverwaltungRecord(f, id), 1);
    f.Termin_bis = "10:45";
    // In Aendern mode, the record's own stored slot does not count as an overlap, so widening it
    // to 10:45 asks nothing.
    EXPECT_EQ(TerminSpeichern(f, TerminModus::Aendern), id);
    EXPECT_EQ(fragen(), 0);
    EXPECT_EQ(wert(Format("SELECT Termin_bis FROM tblTerminverwaltung WHERE ID_TV==%i;", id)), "10:45");
    EXPECT_EQ(GetAnzahlTermine(), 2);

    // Moved onto the other one it does find that one.
    f.Termin_vom = "11:30";
    f.Termin_bis = "12:00";
    // The moved slot touches the 12:00 appointment at 12:00. With no reply queued the save is
    // refused, and the stored start stays 10:00.
    EXPECT_EQ(TerminSpeichern(f, TerminModus::Aendern), 0);
    EXPECT_EQ(fragen(), 1);
    EXPECT_EQ(wert(Format("SELECT Termin_vom FROM tblTerminverwaltung WHERE ID_TV==%i;", id)), "10:00");
}

// Two workstations book one staff member into the same slot at the same moment: the check and
// the insert of each run in one transaction, so the second sees the first and is asked (and
// says no).
TEST_F(Termine, ZweiArbeitsplaetzeBuchenDenselbenPlatz) {
    // Exit code 0 means saved without a question, and 1 means refused after one question; 10 and
    // 11 mark unexpected question counts. A sum of 1 therefore means one workstation saved and the
    // other was asked and refused.
    const auto codes = zweiArbeitsplaetze([this] {
        const int id = neu(ANNA, "09.03.2015", "10:00", "10:30");
        if (id > 0)
            return fragen() == 0 ? 0 : 10;
        return fragen() == 1 ? 1 : 11;
    });
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0] + codes[1], 1) << codes[0] << " " << codes[1];
    EXPECT_EQ(GetAnzahlTermine(), 1);
}

// ---- Save --------------------------------------------------------------------------------------

TEST_F(Termine, SpeichernSchreibtSortspaltenUndErinnertNull) {
    // The clock sets the entry date that is stored in Datum.
    UhrStellen(2015, 3, 5);
    TerminForm f = termin(ANNA, "9.3.2015", "09:00", "09:45");
    f.Erinnern = "15";
    f.Status = 1;
    ASSERT_EQ(TerminKundeVerknuepfen(f, 7), 1);
    f.Kommentar = "Allergie: Nüsse";
    const int id = TerminSpeichern(f, TerminModus::Neu);
    ASSERT_GT(id, 0);
    // The day "9.3.2015" is stored padded as "09.03.2015". Sort_Datum reads 20150309, and
    // Sort_Time is the start in minutes minus the lead time: 9·60 − 15 = 525. Erinnert starts at
    // 0.
    EXPECT_EQ(wert(Format("SELECT ID_K||'|'||Datum||'|'||Mitarbeiter||'|'||Termin_am||'|'||Status||'|'||Erinnern||'|'||"
                          "Kundenname||'|'||Kommentar||'|'||Erstelltvom||'|'||Sort_Datum||'|'||Sort_Time||'|'||Erinnert "
                          "FROM tblTerminverwaltung WHERE ID_TV==%i;",
                          id)),
              "7|05.03.2015|" + ANNA + "|09.03.2015|1|15|Jörg Öztürk|Allergie: Nüsse|000 - Administrator|20150309|525|0");
    EXPECT_EQ(TerminSortTime("09:00", "15"), 525);
    // The start 00:10 is 10 minutes, and 10 − 30 gives −20; the value is not clamped at zero.
    EXPECT_EQ(TerminSortTime("00:10", "30"), -20);

    // A change keeps the entry date and arms the reminder again.
    test::Sql("UPDATE tblTerminverwaltung SET Erinnert='1';");
    UhrStellen(2015, 3, 6);
    TerminForm g;
    ASSERT_EQ(SetTerminverwaltungRecord(g, id), 1);
    EXPECT_EQ(g.Kundenname, "Jörg Öztürk");
    g.Bemerkung = "Pediküre 'Spezial'";
    EXPECT_EQ(TerminSpeichern(g, TerminModus::Aendern), id);
    // The change keeps the entry date of 05.03 although the clock now reads 06.03, and apostrophes
    // are stored as typed.
    EXPECT_EQ(wert(Format("SELECT Datum||'|'||Erinnert||'|'||Bemerkung FROM tblTerminverwaltung WHERE ID_TV==%i;", id)),
              "05.03.2015|0|Pediküre 'Spezial'");
}

TEST_F(Termine, FalscheEingabenWerdenAbgewiesen) {
    struct Fall {
        std::string tag, vom, bis;
    };
    // The cases are an impossible date, hour 25, a time without minutes, and an end before the
    // start. Each gives exactly one message, and none is stored.
    for (const Fall &f : {Fall{"31.02.2015", "10:00", "10:30"}, Fall{"09.03.2015", "25:00", "25:30"},
                          Fall{"09.03.2015", "10", "10:30"}, Fall{"09.03.2015", "11:00", "10:30"}}) {
        meldungen.clear();
        EXPECT_EQ(neu(ANNA, f.tag, f.vom, f.bis), 0) << f.tag << " " << f.vom << "-" << f.bis;
        EXPECT_EQ(meldungen.size(), 1u);
    }
    EXPECT_EQ(GetAnzahlTermine(), 0);
}

TEST_F(Termine, DuplizierenOhneUeberschneidungspruefung) {
    const int id = neu(ANNA, "09.03.2015", "10:00", "10:30", "Gesichtsbehandlung");
    TerminForm f;
    ASSERT_EQ(SetTerminverwaltungRecord(f, id), 1);
    // Duplicate mode inserts a copy with a new id into the same slot without asking about the
    // overlap.
    const int kopie = TerminSpeichern(f, TerminModus::Duplizieren);
    ASSERT_GT(kopie, 0);
    EXPECT_NE(kopie, id);
    EXPECT_EQ(fragen(), 0);
    EXPECT_EQ(wert(Format("SELECT Mitarbeiter||'|'||Termin_vom||'-'||Termin_bis||'|'||Bemerkung FROM "
                          "tblTerminverwaltung WHERE ID_TV==%i;",
                          kopie)),
              ANNA + "|10:00-10:30|Gesichtsbehandlung");
    EXPECT_EQ(GetAnzahlTermine(), 2);
}

TEST_F(Termine, BehandlungenVerlaengernDenTermin) {
    test::Sql("INSERT INTO tblBehandlung (ID_B,Kuerzel,Dauer,Bezeichnung) VALUES (1,'MA','30','Massage');");
    test::Sql("INSERT INTO tblBehandlung (ID_B,Kuerzel,Dauer,Bezeichnung) VALUES (2,'PE','45','Pediküre');");
    test::Sql("INSERT INTO tblBehandlung (ID_B,Kuerzel,Dauer,Bezeichnung) VALUES (3,'BE','0','Beratung');");
    TerminForm f = termin(ANNA, "09.03.2015", "10:00", "10:00", "Termin");
    // Each treatment appends a new line "Bezeichnung Dauer" to Bemerkung and moves the end later
    // by its duration: 10:00 + 30 + 45 + 0 gives 11:15.
    ASSERT_EQ(TerminBehandlungUebernehmen(f, 1), 1);
    ASSERT_EQ(TerminBehandlungUebernehmen(f, 2), 1);
    ASSERT_EQ(TerminBehandlungUebernehmen(f, 3), 1);
    EXPECT_EQ(f.Bemerkung, "Termin\r\nMassage 30\r\nPediküre 45\r\nBeratung 0");
    EXPECT_EQ(f.Termin_bis, "11:15");
    // An unknown treatment id returns 0 and changes nothing.
    EXPECT_EQ(TerminBehandlungUebernehmen(f, 99), 0);
    EXPECT_EQ(f.Termin_bis, "11:15");
    // The end stays within the day.
    f.Termin_bis = "23:40";
    TerminBehandlungUebernehmen(f, 2);
    // 23:40 + 45 minutes would pass midnight, so the end is held at 23:59.
    EXPECT_EQ(f.Termin_bis, "23:59");
}

// ---- Day list and week -------------------------------------------------------------------------

TEST_F(Termine, ZeilenDerTagesliste) {
    // Rows are quarter hours from 07:00, with row = (minutes − 420) / 15 + 1 rounded down. For
    // 10:44 that is 224 / 15 = 14, plus 1 gives row 15. Times before 07:00, from 21:00 on, and
    // empty text all give row 0.
    const std::pair<const char *, int> faelle[] = {{"07:00", 1},  {"07:14", 1}, {"10:30", 15}, {"10:44", 15},
                                                   {"20:45", 56}, {"06:59", 0}, {"21:00", 0},  {"", 0}};
    for (const auto &[vom, zeile] : faelle)
        EXPECT_EQ(TerminZeile(vom), zeile) << vom;
    EXPECT_EQ(TerminZeitText(1), "07:00");
    EXPECT_EQ(TerminZeitText(15), "10:30");
    EXPECT_EQ(TerminZeitText(56), "20:45");

    ASSERT_GT(neu(ANNA, "09.03.2015", "07:00", "07:30", "Früh"), 0);
    const int mitte = neu(ANNA, "09.03.2015", "10:30", "11:00", "Mitte");
    ASSERT_GT(neu(ANNA, "09.03.2015", "20:45", "21:00", "Spät"), 0);
    ASSERT_GT(neu(ANNA, "09.03.2015", "06:00", "06:30", "Zu früh"), 0);
    ASSERT_GT(neu(ANNA, "10.03.2015", "08:00", "08:30", "Anderer Tag"), 0);
    // Sets the value 1 on the middle appointment. The day list shows it as TRUE in column 4, and
    // the reminder test uses the same call to keep an appointment out of the due reminders.
    UpdateTerminverwaltungRecord(mitte, 1);

    ListGrid grid;
    TerminListeAnlegen(grid);
    ASSERT_TRUE(SetKundenTermine(grid, ANNA, "09.03.2015"));
    // The day list has 56 rows, grid row = TerminZeile − 1, so 10:30 (row 15) sits at index 14.
    // Column 3 of the header names the weekday and date.
    ASSERT_EQ(grid.Zeilen(), 56);
    EXPECT_EQ(grid.Kopf(3), "Montag - 09.03.2015");
    EXPECT_EQ(grid.Zelle(0, 0), "07:00");
    EXPECT_EQ(grid.Zelle(0, 3), "  - Früh ");
    EXPECT_EQ(grid.Zelle(0, 4), "FALSE");
    EXPECT_EQ(grid.Zelle(14, 1), std::to_string(mitte));
    EXPECT_EQ(grid.Zelle(14, 4), "TRUE");
    EXPECT_EQ(grid.Zelle(14, 5), ANNA);
    EXPECT_EQ(grid.Zelle(55, 3), "  - Spät ");
    int belegt = 0;
    for (int z = 0; z < grid.Zeilen(); ++z)
        belegt += !grid.Zelle(z, 1).empty();
    // The 06:00 appointment has row 0, so only three rows of the day are filled.
    EXPECT_EQ(belegt, 3);

    // Another day empties the rows; a staff text shorter than 2 characters changes nothing.
    ASSERT_TRUE(SetKundenTermine(grid, ANNA, "10.03.2015"));
    EXPECT_EQ(grid.Kopf(3), "Dienstag - 10.03.2015");
    EXPECT_TRUE(grid.Zelle(14, 1).empty());
    // Loading another day clears the old entries. 08:00 is row 5, so it appears at index 4.
    EXPECT_EQ(grid.Zelle(4, 3), "  - Anderer Tag ");
    // A staff text shorter than two characters returns false and leaves the grid unchanged.
    EXPECT_FALSE(SetKundenTermine(grid, "A", "09.03.2015"));
    EXPECT_EQ(grid.Zelle(4, 3), "  - Anderer Tag ");
}

TEST_F(Termine, AlleZeigtJedenMitarbeiter) {
    ASSERT_GT(neu(ANNA, "09.03.2015", "09:00", "10:00", "Anna"), 0);
    ASSERT_GT(neu(BEA, "09.03.2015", "11:00", "12:00", "Beate"), 0);
    ListGrid grid;
    TerminListeAnlegen(grid);
    SetKundenTermine(grid, BEA, "09.03.2015");
    // The list for one staff member leaves 09:00 (index 8) empty, and TERMIN_ALLE fills both staff
    // members' rows.
    EXPECT_TRUE(grid.Zelle(8, 1).empty());
    EXPECT_EQ(grid.Zelle(16, 5), BEA);
    SetKundenTermine(grid, TERMIN_ALLE, "09.03.2015");
    EXPECT_EQ(grid.Zelle(8, 5), ANNA);
    EXPECT_EQ(grid.Zelle(16, 5), BEA);

    // The selection starts with "Alle" followed by the staff entries, without the administrator.
    EXPECT_EQ(TerminMitarbeiterAuswahl(), (std::vector<std::string>{"Alle", ANNA, BEA}));
    EXPECT_EQ(OffeneTermine(TERMIN_ALLE, "09.03.2015").size(), 2u);
    EXPECT_EQ(OffeneTermine(ANNA, "09.03.2015").size(), 1u);
}

TEST_F(Termine, WocheMitKastenNachDenZeiten) {
    // A week runs from Monday to Saturday, six days, and is found from any day inside it.
    EXPECT_EQ(TerminWoche("11.03.2015"),
              (std::vector<std::string>{"09.03.2015", "10.03.2015", "11.03.2015", "12.03.2015", "13.03.2015",
                                        "14.03.2015"}));
    // A Sunday starts the week that follows it.
    EXPECT_EQ(TerminWoche("15.03.2015").front(), "16.03.2015");

    ASSERT_GT(neu(ANNA, "09.03.2015", "09:00", "10:30", "Massage"), 0);
    ASSERT_GT(neu(BEA, "09.03.2015", "10:00", "11:00", "Maniküre"), 0);
    ASSERT_GT(neu(BEA, "14.03.2015", "19:00", "20:00", "Pediküre"), 0);
    ASSERT_GT(neu(ANNA, "15.03.2015", "10:00", "11:00", "Sonntag"), 0);
    ASSERT_GT(neu(ANNA, "16.03.2015", "10:00", "11:00", "Nächste Woche"), 0);

    // The week view leaves out the Sunday and the following week, so the first staff member has
    // only the Monday box, on one track.
    const auto anna = SetTermineWAGrafisch(ANNA, "11.03.2015");
    ASSERT_EQ(anna.size(), 1u);
    EXPECT_EQ(anna[0].text, "0Massage / " + ANNA + "\n");
    EXPECT_EQ(anna[0].spuren, 1);

    const auto alle = SetTermineWAGrafisch(TERMIN_ALLE, "11.03.2015");
    ASSERT_EQ(alle.size(), 3u);
    const WochenRaster raster{670, 720}; // column 100, hour 50 pixels
    const auto a = TerminKasten(raster, alle[0]);
    const auto b = TerminKasten(raster, alle[1]);
    const auto c = TerminKasten(raster, alle[2]);
    // Anna and Beate overlap on Monday and share its column side by side.
    EXPECT_EQ(std::vector<int>({a.x, a.y, a.breite, a.hoehe}), std::vector<int>({50, 140, 49, 74}));
    EXPECT_EQ(std::vector<int>({b.x, b.y, b.breite, b.hoehe}), std::vector<int>({100, 190, 49, 49}));
    EXPECT_EQ(std::vector<int>({c.x, c.y, c.breite, c.hoehe}), std::vector<int>({550, 640, 99, 49}));
    EXPECT_EQ(alle[2].tag, 6);
}

// ---- Commands ----------------------------------------------------------------------------------

TEST_F(Termine, BefehleOhneAuswahlUndKunde) {
    // Id 0 stands for no selected appointment. Each command then returns 0 or false and raises its
    // own prompt to mark one.
    EXPECT_FALSE(TerminGewaehlt(0, TERMIN_BEARBEITEN_MARKIEREN));
    EXPECT_EQ(TerminLoeschen(0), 0);
    EXPECT_EQ(TerminKunde(0, false), 0);
    const int ohne = neu(ANNA, "09.03.2015", "09:00", "10:00");
    // An appointment without a linked customer returns 0 with TERMIN_OHNE_KUNDE; a linked one
    // returns the customer id, 7.
    EXPECT_EQ(TerminKunde(ohne, true), 0);
    TerminForm f = termin(ANNA, "09.03.2015", "11:00", "12:00");
    TerminKundeVerknuepfen(f, 7);
    const int mit = TerminSpeichern(f, TerminModus::Neu);
    EXPECT_EQ(TerminKunde(mit, true), 7);
    std::vector<std::string> texte;
    for (const auto &m : meldungen)
        texte.push_back(m.text);
    EXPECT_EQ(texte, (std::vector<std::string>{TERMIN_BEARBEITEN_MARKIEREN, TERMIN_LOESCHEN_MARKIEREN,
                                               TERMIN_KUNDE_MARKIEREN, TERMIN_OHNE_KUNDE}));

    Antworten({IDNEIN});
    // Removing the customer asks first. A no keeps the link, and a yes clears both the id and the
    // name.
    EXPECT_TRUE(TerminKundeEntfernen(f) == 0 && f.ID_K == "7");
    Antworten({IDJA});
    EXPECT_TRUE(TerminKundeEntfernen(f) == 1 && f.ID_K.empty() && f.Kundenname.empty());

    // The first delete question is answered no and the second yes, so only the second call
    // deletes.
    Antworten({IDNEIN, IDJA});
    EXPECT_EQ(TerminLoeschen(mit), 0);
    EXPECT_EQ(TerminLoeschen(mit), 1);
    EXPECT_EQ(GetAnzahlTermine(), 1);
    EXPECT_EQ(meldungen.back().text, TERMIN_LOESCHEN_FRAGE);
}

TEST_F(Termine, NeuerTerminMitVorbelegung) {
    const auto liste = TerminMitarbeiterListe();
    EXPECT_EQ(liste, (std::vector<std::string>{ANNA, BEA}));
    // The administrator is not in the list, so the first entry is preselected. A given start of
    // 10:30 gives an end 30 minutes later.
    TerminForm f = TerminNeu(liste, "09.03.2015", "10:30");
    EXPECT_EQ(f.Mitarbeiter, ANNA); // the administrator is not in the list
    EXPECT_EQ(f.Termin_vom + "-" + f.Termin_bis, "10:30-11:00");
    Benutzer.Name = BEA;
    // When the logged-in user is in the list, that user's own entry is preselected.
    EXPECT_EQ(TerminNeu(liste, "09.03.2015").Mitarbeiter, BEA);
}

// ---- Reminders ---------------------------------------------------------------------------------

TEST_F(Termine, ErinnerungEinmalZurZeit) {
    // At 08:44, the 09:00 appointment with a 15-minute lead is due at 08:45 and not yet due. The
    // missed 08:00 one, with lead 0, is due. The one marked with 1 and the one on the next day are
    // not.
    UhrStellen(2015, 3, 9, 8, 44);
    TerminForm f = termin(ANNA, "09.03.2015", "09:00", "09:30", "Massage");
    f.Erinnern = "15";
    TerminKundeVerknuepfen(f, 7);
    const int id = TerminSpeichern(f, TerminModus::Neu);
    ASSERT_GT(neu(ANNA, "09.03.2015", "08:00", "08:30", "Verpasst"), 0);
    const int erledigt = neu(BEA, "09.03.2015", "08:00", "08:30", "Erledigt");
    UpdateTerminverwaltungRecord(erledigt, 1);
    ASSERT_GT(neu(BEA, "10.03.2015", "08:00", "08:30", "Morgen"), 0);

    // At 08:44 only the missed one of 08:00 is due.
    auto faellig = FaelligeErinnerungen();
    ASSERT_EQ(faellig.size(), 1u);
    EXPECT_EQ(faellig[0].bemerkung, "Verpasst");
    // A reminder is given only once, so asking again right away returns nothing.
    EXPECT_TRUE(FaelligeErinnerungen().empty());

    UhrStellen(2015, 3, 9, 8, 45);
    faellig = FaelligeErinnerungen();
    ASSERT_EQ(faellig.size(), 1u);
    EXPECT_EQ(faellig[0].id, id);
    EXPECT_EQ(ErinnerungText(faellig[0]), "09:00 Uhr - Jörg Öztürk - Massage (" + ANNA + ")");
    // Giving the reminder sets Erinnert to 1 in the stored row, which is what keeps it from coming
    // back.
    EXPECT_EQ(wert(Format("SELECT Erinnert FROM tblTerminverwaltung WHERE ID_TV==%i;", id)), "1");
    UhrStellen(2015, 3, 9, 18, 0);
    // By 18:00 every reminder of the day has already been given.
    EXPECT_TRUE(FaelligeErinnerungen().empty());
}

// Two workstations ask at the same moment: the reminder is given by exactly one of them.
TEST_F(Termine, ErinnerungNichtVonZweiArbeitsplaetzen) {
    UhrStellen(2015, 3, 9, 9, 0);
    ASSERT_GT(neu(ANNA, "09.03.2015", "09:00", "09:30"), 0);
    ASSERT_GT(neu(BEA, "09.03.2015", "09:00", "09:30"), 0);
    // Each workstation's exit code is the number of reminders it received.
    const auto codes = zweiArbeitsplaetze([] { return static_cast<int>(FaelligeErinnerungen().size()); });
    ASSERT_EQ(codes.size(), 2u);
    // A sum of 2 means each of the two reminders went to exactly one workstation.
    EXPECT_EQ(codes[0] + codes[1], 2) << codes[0] << " " << codes[1];
    // Nothing is left for a third caller afterwards.
    EXPECT_TRUE(FaelligeErinnerungen().empty());
}

} // namespace
