/*
 * Tests for customer addresses: the number each kind of address is proposed, saving with its
 * normalisation and refusals, deletion guarded by invoices, user rights, renumbering of duplicate
 * numbers, parallel saves, list filling, record navigation, map links, address blocks for
 * documents and contact diary entries. The Kunden fixture opens a fresh database and fixes the
 * number settings, then writes them to the options file so the number functions read them. Tests
 * add rows either directly through anlegen or along the form path KundeNeu then KundeSpeichern,
 * and read results back with wert. Adressen reuses this setup unchanged.
 */
#include "customers/adresse.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "documents/vorgang.h"
#include "settings/einstellungen.h"
#include "base/befehle.h"
#include "base/benutzer.h"
#include "base/datensatzmodul.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "support/datumsfaelle.h"
#include "support/testumgebung.h"

using namespace lumora;

class Kunden : public test::Umgebung {
protected:
    // The counters set here drive the proposals: customer counter "41" plus one, padded to the
    // width of "00000", gives "00042". Suppliers and prospects start at "0", so they get "001" and
    // "0001". Clearing meldungen makes each test count only its own messages.
    void SetUp() override {
        Umgebung::SetUp();
        VorgangBeobachterAnmelden();
        DatenbankOeffnen();
        Einstellungen.Kunde_Nummernkreis = "00000";
        Einstellungen.Kunde_Aktuell = "41";
        Einstellungen.Lieferant_Nummernkreis = "000";
        Einstellungen.Lieferant_Aktuell = "0";
        Einstellungen.Interesent_Nummernkreis = "0000";
        Einstellungen.Interesent_Aktuell = "0";
        SaveEinstellungFile("Optionen.dat");
        meldungen.clear();
    }
    // A customer row as the form would write it; returns its key.
    int anlegen(const std::string& art, const std::string& nummer, const std::string& firma,
                const std::string& eKontakt = "01.01.2015") {
        // Art, number and firm go through Q before being spliced in, while the contact date is
        // spliced as given. The fixed salutation, street, postcode and town with an empty Land are
        // what the Adressen block expectations are built on.
        test::Sql("INSERT INTO tblKunde (Art,Nummer,Firma,E_Kontakt,Anrede,Strasse,PLZ,Ort,Land) VALUES ('" +
                                   Q(art) + "','" + Q(nummer) + "','" + Q(firma) + "','" + eKontakt +
                                   "','Frau','Weg 1','12345','Stadt','');");
        // The returned row id is used as ID_K by every test that refers back to the row.
        return static_cast<int>(LetzteEinfuegeId());
    }
    std::string wert(const std::string& sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        // The result row index 1 is the first data row. "<keine>" marks a query with no rows, so
        // it cannot be mistaken for a stored empty string.
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    // KundeNeu must succeed so the form carries its proposed number and defaults. The street,
    // postcode and town set here reappear in the address block expected in open documents after a
    // change.
    KundeForm neuerKunde(const std::string& firma) {
        KundeForm f;
        EXPECT_EQ(KundeNeu(f), 1);
        f.Firma = firma;
        f.Anrede = "Frau";
        f.Strasse = "Lindenweg 3";
        f.PLZ = "12345";
        f.Ort = "Musterstadt";
        return f;
    }
};

TEST_F(Kunden, NummernvorschlagUndBelegteNummer) {
    // An empty pattern pads nothing, so the same counter yields plain "42". The pattern is
    // restored afterwards because the later proposals expect five digits.
    EXPECT_EQ(SetKundenNummer("Kunde"), "00042");
    EXPECT_EQ(SetKundenNummer("Lieferant"), "001");
    EXPECT_EQ(SetKundenNummer("Interessent"), "0001");
    Einstellungen.Kunde_Nummernkreis = "";
    SaveEinstellungFile("Optionen.dat");
    EXPECT_EQ(SetKundenNummer("Kunde"), "42");
    Einstellungen.Kunde_Nummernkreis = "00000";
    SaveEinstellungFile("Optionen.dat");

    // "00042" is taken: the proposal becomes the highest number + 1.
    anlegen("Kunde", "00042", "A");
    // With "00042" and "00050" stored, the proposal is the highest stored number plus one,
    // "00051", rather than the counter plus one.
    anlegen("Kunde", "00050", "B");
    KundeForm f;
    ASSERT_EQ(KundeNeu(f), 1);
    EXPECT_EQ(f.Nummer, "00051");
    EXPECT_EQ(f.Art, "Kunde");
    // These are the defaults KundeNeu fills in. The turnover is shown with a decimal comma, and
    // the first contact is the date the test environment treats as today.
    EXPECT_EQ(f.MwSt, "Volle");
    EXPECT_EQ(f.VK, "1");
    EXPECT_EQ(f.Umsatz, "0,00");
    EXPECT_EQ(f.E_Kontakt, "05.03.2015");
    EXPECT_EQ(f.Betreuer, "000 - Administrator");
    EXPECT_EQ(MyProg.Kunde.New, 1);
    f.Art = "Lieferant";
    // Switching the kind re-proposes a number from the supplier range, so "00051" becomes "001".
    KundeArtGewechselt(f);
    EXPECT_EQ(f.Nummer, "001");
}

TEST_F(Kunden, HoechsteNummerJeLaengeDannNumerisch) {
    anlegen("Kunde", "9", "A");
    anlegen("Kunde", "10", "B");
    anlegen("Kunde", "0099", "C");
    anlegen("Lieferant", "500", "L");
    // Only customer rows count, so the supplier's 500 is ignored. Among "9", "10" and "0099" the
    // value 99 wins, and it is written back to the counter unpadded.
    EXPECT_EQ(GetMaxKundenNummer("Kunde"), 99);
    EXPECT_EQ(Einstellungen.Kunde_Aktuell, "99");
    // A kind without addresses keeps its counter.
    Einstellungen.Interesent_Aktuell = "7";
    // With no prospect rows, the current counter of 7 is returned unchanged.
    EXPECT_EQ(GetMaxKundenNummer("Interessent"), 7);
    // GetAdressenNummer finds "0099" under both spellings, while GetKundenNummer only matches the
    // exact string, so "99" finds nothing.
    EXPECT_EQ(GetAdressenNummer("0099", "Kunde"), 1);
    EXPECT_EQ(GetAdressenNummer("99", "Kunde"), 1);
    EXPECT_EQ(GetKundenNummer("99", "Kunde"), 0);
    EXPECT_EQ(GetKundenNummer("0099", "Kunde"), 1);
}

TEST_F(Kunden, SpeichernNeuUndGeaendertMitRegeln) {
    KundeForm f = neuerKunde("O'Brien");
    f.Rabatt = "150";
    f.Feld1 = "12051980";
    f.Bemerkung = "Kundin mag's ruhig";
    // On a new save the apostrophe in Firma is stored as an acute accent, while Bemerkung keeps
    // it. The discount of 150 is capped to 100, stored as "100.0" and shown on the form as
    // "100,00". The eight-digit birthday gets its dots, and the counter advances to the padded
    // number just used.
    const int id = KundeSpeichern(f);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(wert(Format("SELECT Firma FROM tblKunde WHERE ID_K==%i", id)), "O´Brien");
    EXPECT_EQ(wert(Format("SELECT Rabatt FROM tblKunde WHERE ID_K==%i", id)), "100.0");
    EXPECT_EQ(wert(Format("SELECT Feld1 FROM tblKunde WHERE ID_K==%i", id)), "12.05.1980");
    EXPECT_EQ(wert(Format("SELECT Bemerkung FROM tblKunde WHERE ID_K==%i", id)), "Kundin mag's ruhig");
    EXPECT_EQ(wert(Format("SELECT Erstelltvom FROM tblKunde WHERE ID_K==%i", id)), "000 - Administrator");
    EXPECT_EQ(Einstellungen.Kunde_Aktuell, "00042");
    EXPECT_EQ(MyProg.Kundennr, std::to_string(id));
    EXPECT_EQ(f.Rabatt, "100,00");
    EXPECT_EQ(MyProg.Kunde.New, 0);

    // A change reaches the open documents, not the closed ones.
    test::Sql(Format("INSERT INTO tblRechnung (ID_K,Art,Nummer,Status) VALUES ('%i','Angebot','AN-1','offen');"
                                  "INSERT INTO tblRechnung (ID_K,Art,Nummer,Status) VALUES ('%i','Lieferschein','LI-1','offen');"
                                  "INSERT INTO tblRechnung (ID_K,Art,Nummer,Status,Kunde) VALUES "
                                  "('%i','Angebot','AN-2','abgeschlossen','alt');",
                                  id, id, id));
    // Marking the record changed makes the next save update the row, so the same id comes back.
    DatensatzGeaendert(MyProg.Kunde);
    f.Firma = "Berger";
    f.FirmaZusatz = "Anna";
    f.Rabatt = "2,5";
    ASSERT_EQ(KundeSpeichern(f), id);
    EXPECT_EQ(wert(Format("SELECT Rabatt FROM tblKunde WHERE ID_K==%i", id)), "2.5");
    // Both open documents of the customer, the offer and the delivery note, get the new name and a
    // fresh address block. For a salutation "Frau" the block puts FirmaZusatz before Firma on one
    // line.
    EXPECT_EQ(wert("SELECT Kunde||'|'||Feld2 FROM tblRechnung WHERE Nummer=='AN-1'"),
              "Berger|Frau\nAnna Berger\nLindenweg 3\n12345 Musterstadt");
    // The closed offer keeps its old name.
    EXPECT_EQ(wert("SELECT Kunde FROM tblRechnung WHERE Nummer=='AN-2'"), "alt");
}

TEST_F(Kunden, SpeichernVerweigert) {
    struct Fall {
        const char* name;
        std::function<void(KundeForm&)> vorbereiten;
        const char* meldung;
    } faelle[] = {
        {"UID bei voller MwSt", [](KundeForm &f) { f.UID_Nr = "ATU12345678"; },
         "BITTE BEACHTEN!\n Bitte geben Sie nur bei EU-Kunden die UID-Nr ein. Bei diesen Kunden müssen Sie "
         "im Feld "
         "USt \"Keine\" wählen."},
        {"Geburtstag gibt es nicht", [](KundeForm &f) { f.Feld1 = "31.02.1980"; },
         "Das Datum \"31.02.1980\" im Feld \"Geburtstag\" gibt es nicht.\nBitte geben Sie ein Datum in der "
         "Form "
         "TT.MM.JJJJ ein, das es im Kalender gibt."},
    };
    // Each case starts from a new form and an empty message list, so every refusal must produce
    // exactly one message and leave New at 1.
    for (auto& fall : faelle) {
        meldungen.clear();
        KundeForm f = neuerKunde("Kandidat");
        fall.vorbereiten(f);
        EXPECT_EQ(KundeSpeichern(f), 0) << fall.name;
        ASSERT_EQ(meldungen.size(), 1u) << fall.name;
        EXPECT_EQ(meldungen[0].text, fall.meldung);
        EXPECT_EQ(MyProg.Kunde.New, 1) << "a refused save keeps the state";
    }
    // None of the refused saves wrote a row.
    EXPECT_EQ(wert("SELECT count(*) FROM tblKunde"), "0");
    // A supplier may carry a VAT id with full VAT.
    KundeForm l = neuerKunde("Großhandel");
    l.Art = "Lieferant";
    // The UID rule that refuses the first case applies to customers: after switching to supplier,
    // the same full VAT with a UID saves.
    KundeArtGewechselt(l);
    l.UID_Nr = "DE123456789";
    EXPECT_GT(KundeSpeichern(l), 0);
}

TEST_F(Kunden, UnmoeglicheDatenWerdenNichtGespeichert) {
    struct Feld {
        // A pointer to member lets one loop write each of the three date fields in turn.
        std::string KundeForm::*wert;
        const char *name;
    } felder[] = {{&KundeForm::E_Kontakt, "Erstkontakt"},
                  {&KundeForm::L_Kontakt, "Letzter Kontakt"},
                  {&KundeForm::Feld1, "Geburtstag"}};
    const int id = anlegen("Kunde", "00001", "Berger");
    const std::string vorher = wert("SELECT E_Kontakt||'|'||L_Kontakt||'|'||Feld1 FROM tblKunde");
    for (const Feld &feld : felder) {
        for (const std::string &datum : test::kUnmoeglicheDaten) {
            // "1.1.25" is only skipped for the birthday field, which accepts two-digit years;
            // GeburtstagEingaben shows "1.2.80" becoming 1980.
            if (feld.wert == &KundeForm::Feld1 && datum == "1.1.25")
                continue; // a birthday may carry a two-digit year
            SCOPED_TRACE(std::string(feld.name) + " " + datum);
            // A new address is not inserted ...
            meldungen.clear();
            KundeForm f = neuerKunde("Kandidat");
            f.*feld.wert = datum;
            EXPECT_EQ(KundeSpeichern(f), 0);
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_NE(meldungen[0].text.find("\"" + std::string(feld.name) + "\""), std::string::npos)
                << meldungen[0].text;
            // The count stays at 1, the row from anlegen, so the refused insert added nothing.
            EXPECT_EQ(wert("SELECT count(*) FROM tblKunde"), "1");
            // ... and a stored one keeps its dates.
            meldungen.clear();
            // Resetting the status clears the New flag left by neuerKunde, so the loaded row is
            // saved as an existing record.
            MyProg.Kunde = tagSTATUS{};
            KundeForm g;
            ASSERT_EQ(SetKundeRecord(g, id), 1);
            DatensatzGeaendert(MyProg.Kunde);
            g.*feld.wert = datum;
            EXPECT_EQ(KundeSpeichern(g), 0);
            EXPECT_EQ(meldungen.size(), 1u);
            // The stored dates are compared as one joined string against the values read before
            // the loop.
            EXPECT_EQ(wert("SELECT E_Kontakt||'|'||L_Kontakt||'|'||Feld1 FROM tblKunde WHERE ID_K==" +
                           std::to_string(id)),
                      vorher);
        }
    }
    // All three may be empty (imported addresses have no contact dates); a short form is written out.
    meldungen.clear();
    KundeForm f = neuerKunde("Leer");
    f.E_Kontakt = "";
    // The short date "1.2.2015" is stored padded as "01.02.2015", while both empty dates stay
    // empty.
    f.L_Kontakt = "1.2.2015";
    f.Feld1 = "";
    const int neu = KundeSpeichern(f);
    ASSERT_GT(neu, 0);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(
        wert("SELECT E_Kontakt||'|'||L_Kontakt||'|'||Feld1 FROM tblKunde WHERE ID_K==" + std::to_string(neu)),
        "|01.02.2015|");
}

TEST_F(Kunden, KundeMitRechnungBleibtKunde) {
    const int id = anlegen("Kunde", "00001", "Rechnungskundin");
    const int ohne = anlegen("Kunde", "00002", "Angebotskundin");
    // The position and the cash booking point at document 2, which is the offer AN-1 of the
    // customer without invoices, the second row of the fresh tblRechnung.
    test::Sql(Format("INSERT INTO tblRechnung (ID_K,Art,Nummer) VALUES ('%i','Rechnung','RE-1');"
                                  "INSERT INTO tblRechnung (ID_K,Art,Nummer) VALUES ('%i','Angebot','AN-1');"
                                  "INSERT INTO tblPosition (ID_R,Bezeichnung) VALUES ('2','Pos');"
                                  "INSERT INTO tblKassenbuch (ID_Rechnung,Buchungstext) VALUES ('2','Bar');"
                                  "INSERT INTO tblKundenkontakt (ID_K,Bemerkung) VALUES ('%i','Anruf');",
                                  id, ohne, ohne));
    KundeForm f;
    ASSERT_EQ(SetKundeRecord(f, id), 1);
    DatensatzGeaendert(MyProg.Kunde);
    f.Art = "Interessent";
    // One invoice of kind "Rechnung" locks both the customer's kind and its deletion.
    EXPECT_EQ(KundeSpeichern(f), 0);
    EXPECT_EQ(meldungen.back().text,
              "Da Sie für den Kunden schon Rechnungen erstellt haben, dürfen Sie die Art des Kunden nicht mehr ändern.");
    EXPECT_EQ(KundeLoeschen(id), 0);
    EXPECT_EQ(meldungen.back().text,
              "Da Sie für den Kunden schon Rechnungen erstellt haben, dürfen Sie ihn nicht mehr löschen.");

    // Without invoices: deleted after the question, with documents, positions and contacts;
    // cash bookings stay, detached.
    Antworten({7});
    // Answer 7 leaves the customer in place and the call returns 0; answer 6 lets the deletion run
    // and it returns 1.
    EXPECT_EQ(KundeLoeschen(ohne), 0);
    EXPECT_EQ(wert("SELECT count(*) FROM tblKunde"), "2");
    Antworten({6});
    EXPECT_EQ(KundeLoeschen(ohne), 1);
    EXPECT_EQ(meldungen.back().text, "Wollen Sie den Kunden wirklich löschen?\nSo werden alle Vorgänge wie Angebote bzw. "
                                     "Lieferscheine dieses Kunden auch gelöscht!");
    // The box names the address it deletes, "Nein" is its default.
    EXPECT_EQ(meldungen.back().datensatz, "Angebotskundin");
    EXPECT_EQ(meldungen.back().art, MB_JANEIN_VORSICHT);
    EXPECT_EQ(wert("SELECT count(*) FROM tblKunde"), "1");
    // The remaining document is the invoice of the other customer. The offer, its position and the
    // contact of the deleted customer are gone, while the cash booking stays with ID_Rechnung set
    // to a single space.
    EXPECT_EQ(wert("SELECT count(*) FROM tblRechnung"), "1");
    EXPECT_EQ(wert("SELECT count(*) FROM tblPosition"), "0");
    EXPECT_EQ(wert("SELECT count(*) FROM tblKundenkontakt"), "0");
    EXPECT_EQ(wert("SELECT ID_Rechnung FROM tblKassenbuch"), " ");
}

TEST_F(Kunden, RechteWerdenGeprueft) {
    Benutzer.Kunde_Neu = 0;
    Benutzer.Kunde_Del = 0;
    Benutzer.Kunde_Change = 0;
    KundeForm f;
    // With all three rights removed, the new-record path, the delete and the change are each
    // refused.
    EXPECT_EQ(KundeNeu(f), 0);
    EXPECT_EQ(meldungen.back().text, "Sie haben keine Berechtigung, einen neuen Kunden einzugeben.\nDiese Berechtigung "
                                     "wird Ihnen von Ihrem Administrator bei der Mitarbeiterverwaltung zugeteilt.");
    const int id = anlegen("Kunde", "1", "X");
    EXPECT_EQ(KundeLoeschen(id), 0);
    EXPECT_EQ(meldungen.back().text, "Sie haben keine Berechtigung, einen Kunden zulöschen.\nDiese Berechtigung wird "
                                     "Ihnen von Ihrem Administrator bei der Mitarbeiterverwaltung zugeteilt.");
    SetKundeRecord(f, id);
    DatensatzGeaendert(MyProg.Kunde);
    f.Firma = "Y";
    EXPECT_EQ(KundeSpeichern(f), 0);
    // The refused change left the stored firm at "X".
    EXPECT_EQ(wert("SELECT Firma FROM tblKunde"), "X");
}

TEST_F(Kunden, DoppelteNummernVonHeuteWerdenNeuVergeben) {
    const int a = anlegen("Kunde", "00042", "Erste", "05.03.2015");
    const int b = anlegen("Kunde", "00042", "Zweite", "05.03.2015");
    const int c = anlegen("Kunde", "00042", "Dritte", "05.03.2015");
    const int alt = anlegen("Kunde", "00007", "Gestern", "04.03.2015");
    const int alt2 = anlegen("Kunde", "00007", "Auch gestern", "04.03.2015");
    // Only the duplicates first contacted on the day treated as today are renumbered, in insert
    // order: the first keeps "00042" and the others get "00043" and "00044". Yesterday's two
    // "00007" rows stay as they are, and the counter ends at "44", unpadded.
    GetDublikatKundenNummer("Kunde");
    EXPECT_EQ(wert(Format("SELECT Nummer FROM tblKunde WHERE ID_K==%i", a)), "00042");
    EXPECT_EQ(wert(Format("SELECT Nummer FROM tblKunde WHERE ID_K==%i", b)), "00043");
    EXPECT_EQ(wert(Format("SELECT Nummer FROM tblKunde WHERE ID_K==%i", c)), "00044");
    EXPECT_EQ(wert(Format("SELECT Nummer FROM tblKunde WHERE ID_K==%i", alt)), "00007");
    EXPECT_EQ(wert(Format("SELECT Nummer FROM tblKunde WHERE ID_K==%i", alt2)), "00007");
    EXPECT_EQ(Einstellungen.Kunde_Aktuell, "44");
}

TEST_F(Kunden, ZweiArbeitsplaetzeVergebenNieDieselbeNummer) {
    // Both workstations save new addresses as fast as they can, each with the number it was
    // proposed; the check for a taken number and the insert must not interleave.
    constexpr int kArbeitsplaetze = 3, kAdressen = 25;
    // Each workstation runs the lambda and reports a code: 3 if KundeNeu failed, 4 if a save
    // failed, 0 if all 25 saves succeeded.
    const auto codes = Arbeitsplaetze(kArbeitsplaetze, [&](int platz) {
        for (int i = 0; i < kAdressen; ++i) {
            KundeForm f;
            if (KundeNeu(f) != 1)
                return 3;
            f.Firma = "Platz " + std::to_string(platz) + " Kundin " + std::to_string(i);
            f.Anrede = "Frau";
            if (KundeSpeichern(f) <= 0)
                return 4;
        }
        return 0;
    }, 50, 200);
    for (int code : codes)
        EXPECT_EQ(code, 0);
    EXPECT_EQ(wert("SELECT count(*) FROM tblKunde;"), std::to_string(kArbeitsplaetze * kAdressen));
    // The number of distinct customer numbers equals the number of rows, so no two saves received
    // the same number.
    EXPECT_EQ(wert("SELECT count(DISTINCT Nummer) FROM tblKunde;"), std::to_string(kArbeitsplaetze * kAdressen));
}

TEST_F(Kunden, GeburtstagEingaben) {
    struct Fall {
        std::string ein, aus;
        bool gueltig;
    } faelle[] = {
        {"12051980", "12.05.1980", true}, {"1.2.80", "01.02.1980", true}, {"01.02.2015", "01.02.2015", true},
        {"", "", true},                   {"30.02.2015", "30.02.2015", false},
    };
    for (auto f : faelle) {
        std::string t = f.ein;
        // The output is only compared for valid input. "30.02.2015" is rejected, while an empty
        // birthday is valid and stays empty.
        EXPECT_EQ(GeburtstagNormalisieren(t), f.gueltig) << f.ein;
        if (f.gueltig) {
            EXPECT_EQ(t, f.aus) << f.ein;
        }
    }
}

TEST_F(Kunden, ListeBaumUndEinzelneZeile) {
    anlegen("Kunde", "1", "Berger");
    anlegen("Lieferant", "2", "Alpha GmbH");
    test::Sql("UPDATE tblKunde SET FirmaZusatz='Anna',Gruppe='Stamm' WHERE ID_K==1;");
    ListGrid alle, gruppiert;
    KundenListeAnlegen(alle);
    KundenListeAnlegen(gruppiert);
    // Column 5 shows "Firma, FirmaZusatz", column 3 the kind and column 2 carries the header
    // "Nr.".
    AddAllKundenInList(alle);
    ASSERT_EQ(alle.Zeilen(), 2);
    EXPECT_EQ(alle.Zelle(0, 5), "Berger, Anna");
    EXPECT_EQ(alle.Zelle(1, 5), "Alpha GmbH");
    EXPECT_EQ(alle.Zelle(1, 3), "Lieferant");
    EXPECT_EQ(alle.Kopf(2), "Nr.");
    // Each call leaves only the rows matching its filter (by kind, initial letter or group), so
    // the count stays at one after each filter.
    AddAllKundenInListforTreeView(gruppiert, "Art", "Lieferant");
    EXPECT_EQ(gruppiert.Zeilen(), 1);
    AddAllKundenInListforTreeView(gruppiert, "Buchstabe", "B");
    ASSERT_EQ(gruppiert.Zeilen(), 1);
    EXPECT_EQ(gruppiert.Zelle(0, 1), "1");
    AddAllKundenInListforTreeView(gruppiert, "Gruppe", "Stamm");
    EXPECT_EQ(gruppiert.Zeilen(), 1);
    EXPECT_EQ(AddAllKundenGruppen(), std::vector<std::string>{"Stamm"});

    test::Sql("UPDATE tblKunde SET Ort='Neustadt' WHERE ID_K==1;");
    // With an existing id, the row is refreshed in place in both lists, so the count stays 2 and
    // the new town shows in column 8.
    AddEinenKundenInList(alle, &gruppiert, 1);
    EXPECT_EQ(alle.Zeilen(), 2);
    EXPECT_EQ(alle.Zelle(0, 8), "Neustadt");
    EXPECT_EQ(gruppiert.Zelle(0, 8), "Neustadt");
    anlegen("Kunde", "3", "Neu");
    // With -1 the newest address is appended to alle, while gruppiert stays at one row.
    AddEinenKundenInList(alle, &gruppiert, -1);
    EXPECT_EQ(alle.Zeilen(), 3);
    EXPECT_EQ(gruppiert.Zeilen(), 1);
}

TEST_F(Kunden, NavigationUndZustand) {
    MyProg.IKunde.Total = 3;
    MyProg.IKunde.Cursor = 1;
    MyProg.Kundennr = "1";
    // With cursor 1 of 3, command 208 gives -1, 209 gives 1 and 210 gives 2. With the cursor on 3,
    // 209 gives -1 and 207 gives 0.
    EXPECT_EQ(DatensatzNavigation(KundeModul(), 208), -1);
    EXPECT_EQ(DatensatzNavigation(KundeModul(), 209), 1);
    EXPECT_EQ(DatensatzNavigation(KundeModul(), 210), 2);
    // For an unchanged record on the first position, New and Next are enabled and Save and
    // Previous are not.
    auto b = DatensatzBefehlsZustand(KundeModul(), true);
    EXPECT_TRUE(b.Neu);
    EXPECT_FALSE(b.Speichern);
    EXPECT_FALSE(b.Vorheriger);
    EXPECT_TRUE(b.Naechster);
    MyProg.IKunde.Cursor = 3;
    EXPECT_EQ(DatensatzNavigation(KundeModul(), 209), -1);
    EXPECT_EQ(DatensatzNavigation(KundeModul(), 207), 0);
    DatensatzGeaendert(MyProg.Kunde);
    // After a change, Save and Cancel are enabled while New and List are not, until
    // DatensatzAbbrechen clears Changed.
    b = DatensatzBefehlsZustand(KundeModul(), true);
    EXPECT_FALSE(b.Neu);
    EXPECT_TRUE(b.Speichern);
    EXPECT_TRUE(b.Abbrechen);
    EXPECT_FALSE(b.Liste);
    DatensatzAbbrechen(KundeModul());
    EXPECT_EQ(MyProg.Kunde.Changed, 0);
}

TEST_F(Kunden, KartenAdresse) {
    KundeForm f;
    f.Strasse = "Haupt & Nebenstr. 1";
    f.PLZ = "12345";
    f.Ort = "Köln";
    const std::string url = KartenUrl(f);
    EXPECT_NE(url.find("f=q"), std::string::npos);
    // In the map link "&" becomes "u", spaces become "+", "ö" is percent-encoded as UTF-8, and
    // street and town are joined with ",+".
    EXPECT_NE(url.find("q=Haupt+u+Nebenstr.+1,+12345+K%C3%B6ln+"), std::string::npos) << url;
    EXPECT_NE(url.find("z=17"), std::string::npos);
    Einstellungen.Strasse = "Studioweg 2";
    Einstellungen.PLZ = "10115";
    Einstellungen.Ort = "Berlin";
    // The route link starts at the own address from the settings and leads to the customer's
    // address.
    EXPECT_NE(RoutenUrl(f).find("saddr=Studioweg+2,+10115+Berlin&daddr="), std::string::npos) << RoutenUrl(f);
}

class Adressen : public Kunden {};

TEST_F(Adressen, AdressblockVierOderFuenfZeilen) {
    struct Fall {
        const char *anrede, *land, *block;
    } faelle[] = {
        {"Frau", "", "Frau\nAnna Berger\nWeg 1\n12345 Stadt"},
        {"Herr", "A", "Herr\nAnna Berger\nWeg 1\nA 12345 Stadt"},
        {"Firma", "", "Firma\nBerger\nAnna\nWeg 1\n12345 Stadt"},
        {"FIRMA", "CH", "FIRMA\nBerger\nAnna\nWeg 1\nCH 12345 Stadt"},
        {"", "", "\nBerger\nAnna\nWeg 1\n12345 Stadt"},
    };
    const int id = anlegen("Kunde", "1", "Berger");
    for (const auto& f : faelle) {
        test::Sql(Format("UPDATE tblKunde SET Anrede='%s',Land='%s',FirmaZusatz='Anna' WHERE ID_K==%i;",
                                      f.anrede, f.land, id));
        // "Frau" and "Herr" give four lines with FirmaZusatz and Firma joined. "Firma" in either
        // case, or no salutation, gives five lines with the two names apart. A country code is put
        // in front of the postcode.
        EXPECT_EQ(GetKundenadresseforVorgang("Rechnung", id), f.block) << f.anrede << "/" << f.land;
    }
    // A delivery note takes a delivery address of more than 10 characters.
    test::Sql(Format("UPDATE tblKunde SET Feld2='Kurzweg 1' WHERE ID_K==%i;", id));
    // "Kurzweg 1" has only 9 characters, so the delivery note still uses the normal block.
    EXPECT_EQ(GetKundenadresseforVorgang("Lieferschein", id), "\nBerger\nAnna\nWeg 1\n12345 Stadt");
    // The delivery address is stored first with GetLieferadresse, read back by SetLieferadresse,
    // and from then on the delivery note uses it.
    EXPECT_EQ(GetLieferadresse("Lager Süd\nHalle 3\n12345 Stadt", id), 0);
    EXPECT_EQ(SetLieferadresse(id), "Lager Süd\nHalle 3\n12345 Stadt");
    EXPECT_EQ(GetKundenadresseforVorgang("Lieferschein", id), "Lager Süd\nHalle 3\n12345 Stadt");
    // An unknown customer id yields an empty block and one error message.
    EXPECT_EQ(GetKundenadresseforVorgang("Rechnung", 999), "");
    EXPECT_EQ(meldungen.back().text, "Die Adresse konnte in den Vorgang nicht übernommen werden!");
}

TEST_F(Adressen, KontakteSetzenLetztenKontakt) {
    const int id = anlegen("Kunde", "1", "Berger");
    MyProg.Kundennr = std::to_string(id);
    // Saving with contact id 0 inserts the entry. L_Kontakt becomes today's date, not the entry's
    // 04.03.2015.
    ASSERT_EQ(GetKundenkontaktRecord({"04.03.2015", "Termin für O'Neill vereinbart", "Sabine"}, id, 0), 0);
    EXPECT_EQ(wert("SELECT L_Kontakt FROM tblKunde"), "05.03.2015");
    ListGrid liste;
    KontaktListeAnlegen(liste);
    AddAllKundenkontaktInList(liste, id);
    ASSERT_EQ(liste.Zeilen(), 1);
    EXPECT_EQ(liste.Zelle(0, 3), "Termin für O'Neill vereinbart");
    const int kk = AtoI(liste.Zelle(0, 1));
    KontaktForm k;
    ASSERT_EQ(SetKundenkontaktRecord(k, kk), 1);
    k.Bemerkung = "geändert";
    // A nonzero contact id updates that entry instead of adding one.
    GetKundenkontaktRecord(k, id, kk);
    EXPECT_EQ(wert("SELECT Bemerkung FROM tblKundenkontakt"), "geändert");
    // Without a selected entry (0), editing is refused with a message.
    EXPECT_EQ(KontaktAendernPruefen(0), 0);
    EXPECT_EQ(meldungen.back().text, "Bitte markieren Sie in der Liste einen Eintrag, den Sie bearbeiten wollen!");
    Antworten({6});
    EXPECT_EQ(DeleteKundenkontakteRecord(kk), 1);
    EXPECT_EQ(wert("SELECT count(*) FROM tblKundenkontakt"), "0");
}

TEST_F(Adressen, KontaktNurMitEchtemDatum) {
    const int id = anlegen("Kunde", "1", "Berger");
    MyProg.Kundennr = std::to_string(id);
    ASSERT_EQ(GetKundenkontaktRecord({"04.03.2015", "Anruf", "Sabine"}, id, 0), 0);
    const int kk = AtoI(wert("SELECT ID_KK FROM tblKundenkontakt"));
    test::Sql("UPDATE tblKunde SET L_Kontakt='01.01.2015';");
    std::vector<std::string> falsch = test::kUnmoeglicheDaten;
    falsch.push_back(""); // a diary entry needs its date
    for (const std::string &datum : falsch) {
        SCOPED_TRACE(datum);
        // Each wrong date is tried both as a new entry (0) and as a change to the stored one (kk).
        for (int id_kk : {0, kk}) {
            meldungen.clear();
            KontaktForm k{datum, "Besuch", "Sabine"};
            EXPECT_EQ(KontaktPruefen(k), 0);
            EXPECT_NE(GetKundenkontaktRecord(k, id, id_kk), 0);
            // The check and the save together leave two messages, the second naming the field
            // "Datum". The stored entry and L_Kontakt stay untouched.
            ASSERT_EQ(meldungen.size(), 2u);
            EXPECT_NE(meldungen[1].text.find("\"Datum\""), std::string::npos) << meldungen[1].text;
            EXPECT_EQ(wert("SELECT count(*)||'|'||Datum||'|'||Bemerkung FROM tblKundenkontakt"),
                      "1|04.03.2015|Anruf");
            EXPECT_EQ(wert("SELECT L_Kontakt FROM tblKunde"), "01.01.2015")
                << "a refused contact is no contact";
        }
    }
    KontaktForm k{"03032015", "Besuch", "Sabine"};
    // An eight-digit date is accepted and stored with dots.
    ASSERT_EQ(GetKundenkontaktRecord(k, id, kk), 0);
    EXPECT_EQ(wert("SELECT Datum||'|'||Bemerkung FROM tblKundenkontakt"), "03.03.2015|Besuch");
}

TEST_F(Adressen, VorgangZuAnderemKunden) {
    const int a = anlegen("Kunde", "00001", "Alt");
    const int b = anlegen("Kunde", "00002", "Neu");
    test::Sql(Format("INSERT INTO tblRechnung (ID_K,Art,Nummer,Feld2) VALUES ('%i','Rechnung','RE-1','Block');", a));
    // Moving document 1 to customer b rewrites its ID_K, customer number and name, and clears its
    // stored address block in Feld2.
    EXPECT_EQ(VorgangUebertragen(1, b), 1);
    EXPECT_EQ(wert("SELECT ID_K||'|'||KundenNr||'|'||Kunde||'|'||Feld2 FROM tblRechnung"), std::to_string(b) + "|00002|Neu|");
    EXPECT_EQ(meldungen.back().text, "Die Rechnung wurde erfolgreich übertragen!");
}
