/*
 * Drives the cash book through its window commands as a user would (new booking, choose kind, fill
 * date, amount and text, save, select, delete, change year) and checks the rows of tblKassenbuch
 * by SQL alongside the window state in Kasse. Before each test the fixture opens the database,
 * resets the cash book, fixes the clock at 5 March 2015 and opens the cash book; afterwards it
 * resets the cash book again, so every test starts with the voucher counter at "0000" and 2015 as
 * the current year. The tests cover voucher numbers per year, the ban on a negative balance, one
 * opening balance per year and the running balance after each change. They also check input
 * validation, carrying the balance into a new year, the year lists, printing checks and several
 * workstations booking at once.
 */
#include "base/benutzer.h"
#include "base/datensatzmodul.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "cashbook/kassenbuch.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include "base/hooks.h"


#include <filesystem>
#include <set>

using namespace lumora;

namespace {

class Kassenbuch : public test::Umgebung {
protected:
    // The order matters: settings first, so numbering starts from the known counter "0000", then
    // the database, the cash book reset and the clock, so that KassenbuchOeffnen finds 2015 as the
    // current year.
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        Einstellungen.BelegNr = "0000";
        DatenbankOeffnen();
        KassenbuchZuruecksetzen();
        UhrStellen(2015, 3, 5);
        KassenbuchOeffnen();
    }
    // The cash book is reset before the base TearDown so no window state reaches the next test.
    void TearDown() override {
        KassenbuchZuruecksetzen();
        Umgebung::TearDown();
    }

    // Enters a booking through the window's commands; returns the saved key or 0.
    int buchen(const std::string& art, const std::string& datum, const std::string& betrag,
               const std::string& text = "Beleg") {
        KassenbuchNeu();
        Kasse.Form.Buchungsart = art;
        // Called right after the kind is set, as the window does, because it sets the tax rate for
        // that kind (see ArtSetztDenSteuersatz).
        KassenbuchArtGewaehlt(Kasse.Form);
        Kasse.Form.Datum = datum;
        Kasse.Form.Betragbrutto = betrag;
        Kasse.Form.Buchungstext = text;
        return KassenbuchSpeichern();
    }

    // Runs the query and returns column 0 of rows 1 through nrow of the result.
    std::vector<std::string> spalte(const std::string& sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        std::vector<std::string> werte;
        for (int r = 1; r <= e.nrow; ++r)
            werte.push_back(e.Feld(r, 0));
        return werte;
    }
    // Gives the first value, or an empty string when the query returns no rows.
    std::string wert(const std::string& sql) {
        const auto w = spalte(sql);
        return w.empty() ? std::string() : w[0];
    }
    // Counts all stored rows, opening balances included.
    std::size_t buchungen() { return static_cast<std::size_t>(std::stoi(wert("SELECT COUNT(*) FROM tblKassenbuch;"))); }
};

TEST_F(Kassenbuch, BelegnummernVorschlagJeJahr) {
    // An empty year proposes "0002": the "0001" of the empty year plus 1.
    KassenbuchNeu();
    EXPECT_EQ(Kasse.Form.Belegnummer, "0002");
    EXPECT_EQ(Kasse.Form.Buchungsart, "Ausgabe");
    EXPECT_EQ(Kasse.Form.Datum, "05.03.2015");
    EXPECT_EQ(Kasse.Form.Konto, "1000");
    EXPECT_EQ(Kasse.Form.MwSt, "19.00");
    EXPECT_EQ(Kasse.Form.Betragbrutto, "0,00");
    EXPECT_EQ(Kasse.Form.MwSt_Betrag, "0,00");
    // The unsaved new booking is dropped so the next KassenbuchNeu starts afresh.
    DatensatzAbbrechen(KassenbuchModul());

    // Once the year holds its opening balance ("000" carried over), the first number is "0001".
    ASSERT_GT(KassenbuchJahrAnlegen(2015), 0);
    KassenbuchNeu();
    EXPECT_EQ(Kasse.Form.Belegnummer, "0001");
    ASSERT_GT(buchen("Einnahme", "05.03.2015", "50,00"), 0);
    // Saving keeps the number shown and stores it as the counter in the settings.
    EXPECT_EQ(Kasse.Form.Belegnummer, "0001");
    EXPECT_EQ(Einstellungen.BelegNr, "0001");
    KassenbuchNeu();
    EXPECT_EQ(Kasse.Form.Belegnummer, "0002");

    // A manual opening balance carries "0000" in another year, and the numbering starts at "0001".
    ASSERT_GT(buchen("Anfangsbestand", "01.01.2014", "10,00"), 0);
    // The opening balance gets "0000", and the year shown switches to 2014, the year of its date.
    EXPECT_EQ(Kasse.Form.Belegnummer, "0000");
    EXPECT_EQ(Kasse.Jahr, "2014");
    ASSERT_GT(buchen("Einnahme", "02.01.2014", "1,00"), 0);
    EXPECT_EQ(Kasse.Form.Belegnummer, "0001");

    // The counter follows a higher number entered by hand, and the settings file keeps it.
    Kasse.Form.Belegnummer = "0042";
    ASSERT_GT(KassenbuchSpeichern(), 0);
    EXPECT_EQ(Einstellungen.BelegNr, "0042");
    Einstellungen.BelegNr.clear();
    ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 1);
    EXPECT_EQ(Einstellungen.BelegNr, "0042");
}

TEST_F(Kassenbuch, MinusbestandGrenze) {
    // The deposit of 100,00 is the starting balance; each saved case moves it for the next one:
    // 100 − 100 = 0, the 0,01 withdrawal is refused, then +0,01 and −0,01 back to 0.
    ASSERT_GT(buchen("Einlage", "02.03.2015", "100,00"), 0);
    struct Fall {
        const char* art;
        const char* betrag;
        bool gespeichert;
    } faelle[] = {
        {"Ausgabe", "100,01", false}, {"Entnahme", "100,01", false}, {"Ausgabe", "100.00", true},
        {"Entnahme", "0,01", false},  {"Einnahme", "0,01", true},    {"Entnahme", "0,01", true},
    };
    for (const Fall& f : faelle) {
        meldungen.clear();
        const std::size_t vorher = buchungen();
        const int id = buchen(f.art, "05.03.2015", f.betrag);
        SCOPED_TRACE(std::string(f.art) + " " + f.betrag);
        EXPECT_EQ(id > 0, f.gespeichert);
        EXPECT_EQ(buchungen(), vorher + (f.gespeichert ? 1 : 0));
        if (!f.gespeichert) {
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen[0].text, "Mit der Eingabe dieses Beleges verursachen Sie einen Minusbestand im "
                                         "Kassenbuch!\nMinusbestände sind in einem Kassenbuch nicht erlaubt!\nDaher "
                                         "kann der Beleg nicht gespeichert werden.");
            // A refused booking stays in the form as entered.
            EXPECT_EQ(Kasse.Form.Betragbrutto, f.betrag);
            // FormAktiv 1 shows the form is still open for correction.
            EXPECT_EQ(Kasse.FormAktiv, 1);
        }
    }
    EXPECT_DOUBLE_EQ(Kasse.Bestand, 0.0);
    EXPECT_EQ(Kasse.BestandText, "0,00 EUR ");
    // Changing an existing payment is not checked against the balance.
    KassenbuchZeileGewaehlt(1);
    EXPECT_EQ(Kasse.Form.Buchungsart, "Ausgabe");
    Kasse.Form.Betragbrutto = "100,50";
    EXPECT_GT(KassenbuchSpeichern(), 0);
}

TEST_F(Kassenbuch, NurEinAnfangsbestandJeJahr) {
    const int eb = buchen("Anfangsbestand", "01.01.2015", "250,00");
    ASSERT_GT(eb, 0);
    // A second opening balance in the same year is refused with 0 and a single message.
    EXPECT_EQ(buchen("Anfangsbestand", "02.01.2015", "10,00"), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Sie haben für das Jahr einen Anfangsbestand schon drin.\nSie dürfen für das Jahr "
                                 "nur einen Anfangsbestand eingeben!");
    EXPECT_EQ(AnzahlAnfangbestandimJahr("2015", 0), 1);
    // The opening balance itself may be changed; its balance follows the amount.
    KassenbuchZeileGewaehlt(Kasse.Liste.ZeileZuSchluessel(std::to_string(eb)));
    Kasse.Form.Betragbrutto = "300,00";
    EXPECT_EQ(KassenbuchSpeichern(), eb);
    // Stored values use a point; the opening balance's own balance equals its amount, and its
    // voucher number stays "0000".
    EXPECT_EQ(wert("SELECT Betragbrutto||'|'||Bestand||'|'||Belegnummer FROM tblKassenbuch;"), "300.00|300.00|0000");
    // Another year takes its own.
    EXPECT_GT(buchen("Anfangsbestand", "01.01.2016", "5,00"), 0);
}

TEST_F(Kassenbuch, BestandLaufendUndNachJederAenderungRichtig) {
    // Creating the year first puts its automatic opening balance of 0.00 with voucher "000" at the
    // head of the list.
    ASSERT_GT(KassenbuchJahrAnlegen(2015), 0);
    ASSERT_GT(buchen("Einlage", "02.01.2015", "500,00"), 0);
    ASSERT_GT(buchen("Ausgabe", "10.01.2015", "119,00", "Einkauf"), 0);
    // Booked later with an earlier date: its balance is the one at its place in booking order,
    // and the bookings after that place follow.
    ASSERT_GT(buchen("Einnahme", "05.01.2015", "20,00"), 0);
    ASSERT_GT(buchen("Entnahme", "20.01.2015", "1,10"), 0);
    const std::string bestaende = "SELECT Buchungsart||'|'||Belegnummer||'|'||Bestand FROM tblKassenbuch ORDER BY ID_KB;";
    // By date the income of 05.01 lies between deposit and expense: 500 + 20 = 520, then 520 − 119
    // = 401, then 401 − 1,10 = 399,90; voucher numbers follow the order of entry.
    EXPECT_EQ(spalte(bestaende), (std::vector<std::string>{"Anfangsbestand|000|0.00", "Einlage|0001|500.00",
                                                           "Ausgabe|0002|401.00", "Einnahme|0003|520.00",
                                                           "Entnahme|0004|399.90"}));
    EXPECT_EQ(Kasse.BestandText, "399,90 EUR ");
    // A changed amount moves the balance of the booking and of every later one.
    KassenbuchZeileGewaehlt(Kasse.Liste.ZeileZuSchluessel("3"));
    EXPECT_EQ(Kasse.Form.Betragbrutto, "119,00");
    EXPECT_EQ(Kasse.Form.MwSt_Betrag, "19,00");
    Kasse.Form.Betragbrutto = "100";
    ASSERT_EQ(KassenbuchSpeichern(), 3);
    // At 100 the tax is 100 × 19 / 119 ≈ 15,97, its balance 520 − 100 = 420 and the last one 420 −
    // 1,10 = 418,90.
    EXPECT_EQ(wert("SELECT Betragbrutto||'|'||Bestand||'|'||MwSt_Betrag FROM tblKassenbuch WHERE ID_KB==3;"),
              "100.00|420.00|15.97");
    EXPECT_EQ(wert("SELECT Bestand FROM tblKassenbuch WHERE ID_KB==5;"), "418.90");
    EXPECT_EQ(Kasse.BestandText, "418,90 EUR ");
    // A booking moved into the next year leaves this year's balances right, and so does a deletion.
    ASSERT_GT(KassenbuchJahrAnlegen(2016), 0);
    // Creating 2016 switches the year shown, so 2015 is chosen again before key 4 is selected.
    KassenbuchJahrWaehlen("2015");
    KassenbuchZeileGewaehlt(Kasse.Liste.ZeileZuSchluessel("4"));
    Kasse.Form.Datum = "05.01.2016";
    ASSERT_EQ(KassenbuchSpeichern(), 4);
    // Without the income 2015 runs 500 − 100 = 400, then 400 − 1,10 = 398,90; the moved income now
    // counts from the 2016 opening balance: 418,90 + 20 = 438,90.
    EXPECT_EQ(spalte(bestaende), (std::vector<std::string>{"Anfangsbestand|000|0.00", "Einlage|0001|500.00",
                                                           "Ausgabe|0002|400.00", "Einnahme|0003|438.90",
                                                           "Entnahme|0004|398.90", "Anfangsbestand|000|418.90"}));
    KassenbuchJahrWaehlen("2015");
    KassenbuchZeileGewaehlt(Kasse.Liste.ZeileZuSchluessel("2"));
    // One reply confirms; after the deposit of 500 is deleted the stored balances run 0 − 100 =
    // −100 and −100 − 1,10 = −101,10.
    Antworten({6});
    ASSERT_EQ(KassenbuchLoeschen(), 1);
    EXPECT_EQ(spalte("SELECT Bestand FROM tblKassenbuch WHERE Datum LIKE '%2015' ORDER BY Sort_Datum, ID_KB;"),
              (std::vector<std::string>{"0.00", "-100.00", "-101.10"}));
}

TEST_F(Kassenbuch, EingabenWerdenGeprueftUndSicherGespeichert) {
    // A deposit of 1000 covers every expense below, so only the input checks can refuse one.
    ASSERT_GT(buchen("Einlage", "01.03.2015", "1000"), 0);
    struct Fall {
        const char* datum;
        const char* betrag;
        const char* gespeichertBetrag; // nullptr: refused
        const char* meldung;
    } faelle[] = {
        {"05.03.2015", "12,5", "12.50", nullptr},
        {"05.03.2015", "12.5", "12.50", nullptr},
        {"5.3.2015", "7", "7.00", nullptr},
        {"05.03.2015", "abc", nullptr,
         "Die Eingabe \"abc\" im Feld \"Betrag (brutto)\" ist keine Zahl.\nBitte geben Sie nur Ziffern und "
         "höchstens ein Komma ein, z. B. 12,50."},
        {"05.03.2015", "12abc", nullptr,
         "Die Eingabe \"12abc\" im Feld \"Betrag (brutto)\" ist keine Zahl.\nBitte geben Sie nur Ziffern und "
         "höchstens ein Komma ein, z. B. 12,50."},
        {"05.03.2015", "-5,00", nullptr,
         "Die Eingabe \"-5,00\" im Feld \"Betrag (brutto)\" ist negativ.\nBitte geben Sie eine Zahl ohne "
         "Minuszeichen ein."},
        {"05.03.2015", "", nullptr, "Bitte geben Sie einen gültigen Betrag ein (nicht negativ)!"},
        {"31.02.2015", "1,00", nullptr,
         "Das Datum \"31.02.2015\" im Feld \"Datum\" gibt es nicht.\nBitte geben Sie ein Datum in der Form "
         "TT.MM.JJJJ ein, das es im Kalender gibt."},
        {"heute", "1,00", nullptr,
         "Die Eingabe \"heute\" im Feld \"Datum\" ist kein Datum in der Form TT.MM.JJJJ.\nBitte geben Sie "
         "das "
         "Datum in dieser Form ein, z. B. 05.03.2025."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datum) + " " + f.betrag);
        meldungen.clear();
        const int id = buchen("Ausgabe", f.datum, f.betrag, "Kaffee für's Team");
        if (f.gespeichertBetrag) {
            ASSERT_GT(id, 0);
            EXPECT_TRUE(meldungen.empty());
            // "5.3.2015" is stored as "05.03.2015" with sort key 20150305, and amounts typed with
            // comma or point alike are stored as "12.50".
            EXPECT_EQ(wert("SELECT Betragbrutto||'|'||Datum||'|'||Sort_Datum||'|'||Buchungstext FROM tblKassenbuch "
                           "WHERE ID_KB==" + std::to_string(id)),
                      std::string(f.gespeichertBetrag) + "|05.03.2015|20150305|Kaffee für's Team");
        } else {
            EXPECT_EQ(id, 0);
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen[0].text, f.meldung);
        }
    }
    // The deposit plus the three accepted cases.
    EXPECT_EQ(buchungen(), 4u);
}

TEST_F(Kassenbuch, NeuesJahrUebernimmtDenBestand) {
    // The previous year is empty: opening balance 0.00.
    const int id = ErzeugeDasJahr(2014);
    ASSERT_GT(id, 0);
    EXPECT_EQ(wert("SELECT Buchungsart||'|'||Belegnummer||'|'||Buchungstext||'|'||Datum||'|'||Konto||'|'||Gegenkonto"
                   "||'|'||Betragbrutto||'|'||MwSt||'|'||MwSt_Betrag||'|'||Bestand||'|'||Sort_Datum||'|'||Erstelltvom"
                   "||'|'||Feld1 FROM tblKassenbuch;"),
              "Anfangsbestand|000|EB-Wert|01.01.2014|1000|9000|0.00|0.0|0.00|0.00|20140101|000 - Administrator|");
    // A year that holds bookings is not opened again.
    EXPECT_EQ(ErzeugeDasJahr(2014), 0);

    // 1234,56 − 0,06 = 1234,50 is carried into 2015 as its opening balance, shown as "1.234,50 EUR
    // " with a point between thousands.
    ASSERT_GT(buchen("Einlage", "03.02.2014", "1234,56"), 0);
    ASSERT_GT(buchen("Ausgabe", "04.02.2014", "0,06"), 0);
    ASSERT_GT(KassenbuchJahrAnlegen(2015), 0);
    EXPECT_EQ(Kasse.Jahr, "2015");
    EXPECT_EQ(Kasse.Jahre, (std::vector<std::string>{"2014", "2015"}));
    EXPECT_EQ(Kasse.Liste.Zeilen(), 1);
    EXPECT_EQ(Kasse.Liste.Zelle(0, 7), "1234,50");
    EXPECT_EQ(Kasse.BestandText, "1.234,50 EUR ");
    EXPECT_EQ(IsJahrDrin("2015"), 0);
    EXPECT_EQ(IsJahrDrin("2016"), 2);
}

TEST_F(Kassenbuch, JahreUndJahresauswahl) {
    std::string vorauswahl;
    // An empty cash book offers the previous and the current year.
    EXPECT_EQ(SetWJ_ListeForNeu(&vorauswahl), (std::vector<std::string>{"2014", "2015"}));
    EXPECT_EQ(vorauswahl, "2015");
    EXPECT_EQ(Kasse.Jahre, std::vector<std::string>{"2015"});
    ErzeugeDasJahr(2012);
    ErzeugeDasJahr(2013);
    EXPECT_EQ(SetWJ_ListeForNeu(&vorauswahl), (std::vector<std::string>{"2011", "2014"}));
    EXPECT_EQ(vorauswahl, "2014");
    // SetWirtJahrKasse lists the years that hold bookings; opening the cash book adds the current
    // year 2015 to them.
    EXPECT_EQ(SetWirtJahrKasse(), (std::vector<std::string>{"2012", "2013"}));
    KassenbuchOeffnen();
    EXPECT_EQ(Kasse.Jahre, (std::vector<std::string>{"2012", "2013", "2015"}));
    EXPECT_EQ(Kasse.Jahr, "2015");
    // A new booking in a year shown that is not the current one gets today's day and month there.
    KassenbuchJahrWaehlen("2012");
    EXPECT_EQ(Kasse.Liste.Zeilen(), 1);
    KassenbuchNeu();
    // Day and month come from the fixed clock, the year from the year shown.
    EXPECT_EQ(Kasse.Form.Datum, "05.03.2012");
}

TEST_F(Kassenbuch, ListeInBuchungsreihenfolge) {
    // The third booking is dated in 2014, so it does not appear in the 2015 list.
    ASSERT_GT(buchen("Einlage", "03.03.2015", "100,00"), 0);
    ASSERT_GT(buchen("Einnahme", "01.03.2015", "5,00", "O'Brien"), 0);
    ASSERT_GT(buchen("Einnahme", "31.12.2014", "7,00"), 0);
    KassenbuchJahrWaehlen("2015");
    const ListGrid& l = Kasse.Liste;
    ASSERT_EQ(l.Zeilen(), 2);
    EXPECT_EQ(l.Spalten(), 12);
    // Amounts, rate and balance show in the German form; the stored values keep the point.
    EXPECT_EQ(l.Zeile(0), (std::vector<std::string>{"2", "2", "Einnahme", "0003", "O'Brien", "01.03.2015",
                                                    "1000", "5,00", "19,00", "0,80", "5,00", ""}));
    EXPECT_EQ(wert("SELECT Betragbrutto||'|'||MwSt_Betrag||'|'||Bestand FROM tblKassenbuch WHERE ID_KB==2"),
              "5.00|0.80|5.00");
    EXPECT_EQ(l.Zelle(1, 1), "1");
    // Columns 0 and 11 have width 0, so they are hidden.
    EXPECT_EQ(l.Breite(0), 0);
    EXPECT_EQ(l.Breite(11), 0);
    // Delete asks first.
    KassenbuchZeileGewaehlt(0);
    // The first reply leaves the booking, the second deletes it; the question names the booking by
    // voucher, date, text and amount.
    Antworten({7, 6});
    EXPECT_EQ(KassenbuchLoeschen(), 0);
    EXPECT_EQ(meldungen.back().text, "Wollen Sie diese Buchung wirklich löschen?");
    EXPECT_EQ(meldungen.back().datensatz, "0003 01.03.2015 O'Brien 5,00 €");
    EXPECT_EQ(KassenbuchLoeschen(), 1);
    EXPECT_EQ(l.Zeilen(), 1);
    EXPECT_EQ(Kasse.BestandText, "100,00 EUR ");
    // After a deletion the form is closed and nothing stays selected, so a further delete does
    // nothing and asks nothing.
    EXPECT_EQ(Kasse.FormAktiv, 0);
    // Nothing selected: nothing to delete, nothing asked.
    meldungen.clear();
    EXPECT_EQ(KassenbuchLoeschen(), 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Kassenbuch, ArtSetztDenSteuersatz) {
    struct Fall {
        const char* art;
        const char* satz;
    } faelle[] = {{"Anfangsbestand", "0"}, {"Entnahme", "0"}, {"Einlage", "0"}, {"Einnahme", "19.00"}, {"Ausgabe", "19.00"}};
    for (const Fall& f : faelle) {
        KassenbuchForm form;
        form.Buchungsart = f.art;
        form.MwSt = "7.00";
        form.Betragbrutto = "119,00";
        KassenbuchArtGewaehlt(form);
        EXPECT_EQ(form.MwSt, f.satz) << f.art;
        EXPECT_EQ(form.MwSt_Betrag, std::string(f.satz) == "0" ? "0,00" : "19,00") << f.art;
    }
}

TEST_F(Kassenbuch, DrucktabelleMitLaufendemBestand) {
    ErzeugeDasJahr(2015);
    ASSERT_GT(buchen("Einlage", "10.01.2015", "100,00"), 0);
    ASSERT_GT(buchen("Ausgabe", "12.01.2015", "30,00"), 0);
    ASSERT_GT(buchen("Einnahme", "11.01.2015", "5,00"), 0);
    // tblKD is built from the given date in date order with a running balance: 0 + 100 = 100, + 5
    // = 105, − 30 = 75, so voucher 0003 comes before 0002.
    ASSERT_EQ(CreateViewKBD("01.01.2015"), 1);
    EXPECT_EQ(spalte("SELECT Belegnummer||'|'||Bestand||'|'||Datum FROM tblKD;"),
              (std::vector<std::string>{"000|0.0|01.01.2015\n9000", "0001|100.0|10.01.2015\n",
                                        "0003|105.0|11.01.2015\n", "0002|75.0|12.01.2015\n"}));
    // The table is dropped again afterwards.
    EXPECT_EQ(DeleteViewKDB(), 1);
}

TEST_F(Kassenbuch, DruckpruefungenZeitraumUndAnfangsbestaende) {
    KassenbuchJahrWaehlen("2015");
    // A range inside the year shown passes and sets the print sort to "Kassenbuch"; a range
    // starting in 2014 is refused.
    EXPECT_EQ(KassenbuchDruckPruefen("01.03.2015", "05.03.2015"), 1);
    EXPECT_EQ(MyKasse.KassendruckSort, "Kassenbuch");
    EXPECT_EQ(KassenbuchDruckPruefen("01.12.2014", "05.03.2015"), 0);
    EXPECT_EQ(meldungen.back().text, "Der von Ihnen gewählte Zeitraum liegt nicht im aktuellen Jahr!");
    EXPECT_EQ(TagesabschlussPruefen(), 1);
    EXPECT_EQ(MyKasse.KassendruckSort, "Kassenabschluss");
    // Two opening balances inserted directly by SQL, past the window's own check, make the day-end
    // check refuse with its own message.
    test::Sql("INSERT INTO tblKassenbuch (Buchungsart,Datum) VALUES ('Anfangsbestand','01.01.2015');"
                           "INSERT INTO tblKassenbuch (Buchungsart,Datum) VALUES ('Anfangsbestand','02.01.2015');");
    EXPECT_EQ(TagesabschlussPruefen(), 0);
    EXPECT_EQ(meldungen.back().text,
              "Sie haben für das Jahr mehrere Anfangsbestände drin.\nSie dürfen für das Jahr nur einen Anfangsbestand "
              "eingeben!\n\nBitte lassen Sie den ersten Anfangsbestand drin, den Rest müssen Sie löschen!");
}

TEST_F(Kassenbuch, BelegabfragenUndLoeschenJeRechnung) {
    test::Sql("INSERT INTO tblKassenbuch (Belegnummer,Datum,ID_Rechnung) VALUES ('0007','05.03.2015','9');"
                           "INSERT INTO tblKassenbuch (Belegnummer,Datum,ID_Rechnung) VALUES ('0012','06.03.2015','9');");
    // An existing number, a missing one, and one holding quotes that must match no row at all
    // rather than every row.
    EXPECT_TRUE(GetBelegsNummer("0007"));
    EXPECT_FALSE(GetBelegsNummer("0008"));
    EXPECT_FALSE(GetBelegsNummer("x' OR '1'=='1"));
    // The highest voucher among rows whose date matches the LIKE pattern "%2015" is 0012; with no
    // matching row the given default comes back unchanged.
    EXPECT_EQ(AtoI(GetMaxBelegNummer("%2015", "0001")), 12);
    EXPECT_EQ(GetMaxBelegNummer("%2016", "0001"), "0001");
    EXPECT_TRUE(IsRechnungImKassenbuch(9));
    // Both rows of invoice 9 are deleted, leaving one stored row.
    DeleteKassenbuchRecordMitRechnungsnummer(9, DatumSYS("5.3.2015"));
    EXPECT_EQ(buchungen(), 1u);
    EXPECT_FALSE(IsRechnungImKassenbuch(8));
}

// Three workstations book at the same moment, the first ones while a fourth holds the write
// lock: every booking gets its own voucher number and the stored balances run without a gap.
TEST_F(Kassenbuch, GleichzeitigeBuchungenMehrererArbeitsplaetze) {
    ASSERT_GT(KassenbuchJahrAnlegen(2015), 0);
    constexpr int kArbeitsplaetze = 3, kBuchungen = 12;
    // Arbeitsplaetze runs the lambda once for each of the three workstations; each one resets and
    // opens its own cash book, books 12 incomes of 10,00 and reports 0 only if every save
    // succeeded without a message.
    const auto codes = Arbeitsplaetze(
        kArbeitsplaetze,
        [&](int platz) {
            KassenbuchZuruecksetzen();
            KassenbuchOeffnen();
            KassenbuchJahrWaehlen("2015");
            int fehler = 0;
            for (int i = 0; i < kBuchungen; ++i)
                if (buchen("Einnahme", "05.03.2015", "10,00", "Platz " + std::to_string(platz)) <= 0)
                    ++fehler;
            return fehler == 0 && meldungen.empty() ? 0 : 1;
        },
        200, 3000);
    for (int code : codes)
        EXPECT_EQ(code, 0);
    const auto belege = spalte("SELECT Belegnummer FROM tblKassenbuch WHERE Buchungsart=='Einnahme' ORDER BY ID_KB;");
    ASSERT_EQ(belege.size(), static_cast<std::size_t>(kArbeitsplaetze * kBuchungen));
    // None of the 36 voucher numbers repeats.
    EXPECT_EQ(std::set<std::string>(belege.begin(), belege.end()).size(), belege.size());
    const auto bestaende =
        spalte("SELECT Bestand FROM tblKassenbuch WHERE Buchungsart=='Einnahme' ORDER BY Sort_Datum, Belegnummer, ID_KB;");
    // In date and voucher order the n-th income's balance is n × 10,00 with two decimals, e.g. the
    // 3rd is "30.00", so no booking is lost or counted twice.
    for (std::size_t i = 0; i < bestaende.size(); ++i)
        EXPECT_EQ(bestaende[i], Format("%.2f", 10.0 * static_cast<double>(i + 1))) << i;
}

TEST_F(Kassenbuch, GefundeneBuchungWirdImIhremJahrGeladen) {
    const int januar = buchen("Einlage", "10.01.2015", "100,00", "Wechselgeld");
    const int vorjahr = buchen("Einlage", "12.11.2014", "80,00", "Einlage Vorjahr");
    ASSERT_GT(januar, 0);
    ASSERT_GT(vorjahr, 0);
    KassenbuchJahrWaehlen("2015");
    // A booking typed but not saved is left for the one chosen in the search.
    KassenbuchNeu();

    // A booking of another year switches the year shown, list and balance with it.
    EXPECT_EQ(KassenbuchBuchungZeigen(vorjahr), vorjahr);
    EXPECT_EQ(Kasse.Jahr, "2014");
    ASSERT_EQ(Kasse.Liste.Zeilen(), 1);
    // The found booking is selected as row 0 and loaded into an open form.
    EXPECT_EQ(Kasse.Liste.Auswahl(), 0);
    EXPECT_EQ(Kasse.BestandText, "80,00 EUR ");
    EXPECT_EQ(Kasse.ID_KB, vorjahr);
    EXPECT_EQ(Kasse.FormAktiv, 1);
    EXPECT_EQ(Kasse.Form.Buchungstext, "Einlage Vorjahr");

    // One of the year shown is selected in place.
    KassenbuchJahrWaehlen("2015");
    EXPECT_EQ(KassenbuchBuchungZeigen(januar), januar);
    EXPECT_EQ(Kasse.Jahr, "2015");
    EXPECT_EQ(Kasse.Liste.Zelle(Kasse.Liste.Auswahl(), 1), std::to_string(januar));
    // The program's cursor for the cash book window is the selected row plus one.
    EXPECT_EQ(MyProg.IKassenbuch.Cursor, Kasse.Liste.Auswahl() + 1);
    EXPECT_EQ(Kasse.Form.Buchungstext, "Wechselgeld");

    // A booking deleted meanwhile (another workstation) changes nothing.
    test::Sql(Format("DELETE FROM tblKassenbuch WHERE ID_KB==%i;", vorjahr));
    EXPECT_EQ(KassenbuchBuchungZeigen(vorjahr), 0);
    EXPECT_EQ(Kasse.Jahr, "2015");
    EXPECT_EQ(Kasse.ID_KB, januar);
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
