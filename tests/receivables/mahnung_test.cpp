// Dunning letters: level, fee, interest and total; the invoices that can be dunned; numbering with
// the counter after the last "-" and free numbers only; save, the number question, and two
// workstations numbering at once.
#include "receivables/mahnung.h"
#include "customers/kunde.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "base/benutzer.h"
#include "base/datum.h"
#include "base/listgrid.h"
#include "base/hooks.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "support/testumgebung.h"


#include <set>

using namespace lumora;

namespace {

class Mahnungen : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        Einstellungen.MA_Prefix = "MA";
        Einstellungen.MA_Nummernkreis = "0000";
        Einstellungen.MA_Aktuell = "0";
        Einstellungen.Verzinsen_pro = "5.00";
        Einstellungen.Verzisen_ab_Mahnstufe = "2";
        Einstellungen.MA1_Text = "Bitte zahlen Sie bis {R_DATUM+7}.";
        Einstellungen.MA2_Text = "Zweite Mahnung.";
        Einstellungen.MA3_Text = "Dritte Mahnung.";
        ASSERT_EQ(SaveEinstellungFile(OPTIONEN_DATEI), 1);
        MahnungBeobachterAnmelden();
        DatenbankOeffnen();
        ausfuehren("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma,FirmaZusatz,Anrede,Briefanrede) VALUES "
                   "(1,'Kunde','10001','Schönfeld','Jürgen','Herr','Sehr geehrter Herr'),"
                   "(2,'Kunde','10002','Beauté Genève','','Firma','Sehr geehrte Damen und Herren'),"
                   "(3,'Kunde','10003','Weiß','Anna','Frau','Sehr geehrte Frau');");
        meldungen.clear();
    }

    void ausfuehren(const std::string &sql) { ASSERT_EQ(ZEP_sqlite_exec(dBase, sql), 0) << sql; }
    std::string wert(const std::string &sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    // An invoice of the address dated tage days before today (05.03.2015).
    void rechnung(int id_r, int id_k, int tage, const std::string &brutto, const std::string &zahlung,
                  const std::string &rest, const std::string &status = "abgeschlossen",
                  const std::string &skonto = "0", const std::string &art = "Rechnung") {
        const DatumZeit d = PlusTage("05.03.2015", -tage);
        ausfuehren(Format("INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,Status,Brutto,Zahlung,Rest,Rest_Skonto,"
                          "Sort_Datum) VALUES (%i,%i,'%s','RE-%.4i','%s','%s','%s','%s','%s','%s','%s');",
                          id_r, id_k, art.c_str(), id_r, DatumText(d).c_str(), status.c_str(), brutto.c_str(),
                          zahlung.c_str(), rest.c_str(), skonto.c_str(), SortDatumText(d).c_str()));
    }
    // A new letter for the address on its first invoice that can be dunned.
    MahnungForm neu(int id_k) {
        MahnungForm f;
        EXPECT_EQ(MahnungNeu(f, id_k), 1) << (meldungen.empty() ? "" : meldungen.back().text);
        const auto r = MahnbareRechnungen(id_k);
        if (!r.empty())
            RechnungUebernehmen(f, r.front());
        return f;
    }
};

// 365,00 open for 40 days at 5 % a year, interest from level 2: 5 · 365 / 100 · 40 / 365 = 2,00.
TEST_F(Mahnungen, StufeGebuehrZinsenUndGesamt) {
    rechnung(1, 1, 40, "365.00", "0.00", "365.00");
    MahnungForm f = neu(1);
    EXPECT_EQ(f.Mahnstufe, "2");
    EXPECT_EQ(f.Betreff, "2. Mahnung");
    EXPECT_EQ(f.Mahnkosten, "5,00");
    EXPECT_EQ(f.R_Zinsen, "2,00");
    EXPECT_EQ(f.Gesamt, "372,00");
    EXPECT_EQ(f.Text, "Zweite Mahnung.");
    EXPECT_EQ(f.R_Nummer, "RE-0001");
    EXPECT_EQ(f.R_Offen, "365,00");
    EXPECT_EQ(f.Anrede, "Sehr geehrter Herr Schönfeld");

    struct Fall {
        int stufe;
        const char *betreff, *kosten, *zinsen, *gesamt;
    };
    const Fall faelle[] = {{0, "Erinnerung", "0,00", "0,00", "365,00"},
                           {1, "1. Mahnung", "0,00", "0,00", "365,00"},
                           {2, "2. Mahnung", "5,00", "2,00", "372,00"},
                           {3, "3. Mahnung", "10,00", "2,00", "377,00"}};
    for (const Fall &fall : faelle) {
        SetMahneinstellugenDirekt(f, fall.stufe);
        EXPECT_EQ(f.Mahnstufe, MAHNSTUFEN[static_cast<std::size_t>(fall.stufe)]) << fall.stufe;
        EXPECT_EQ(f.Betreff, fall.betreff) << fall.stufe;
        EXPECT_EQ(f.Mahnkosten, fall.kosten) << fall.stufe;
        EXPECT_EQ(f.R_Zinsen, fall.zinsen) << fall.stufe;
        EXPECT_EQ(f.Gesamt, fall.gesamt) << fall.stufe;
    }
    // Level 1's text with its placeholder filled from the letter date.
    SetMahneinstellugenDirekt(f, 1);
    EXPECT_EQ(f.Text, "Bitte zahlen Sie bis 12.03.2015.");

    // Stored in the amount form, shown again with the comma.
    SetMahneinstellugenDirekt(f, 2);
    const int id = MahnungSpeichern(f, 1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(wert(Format("SELECT Mahnkosten||'|'||R_Zinsen||'|'||Gesamt||'|'||R_Offen||'|'||ID_R||'|'||KundenNr||'|'||"
                          "Kunde||'|'||Erstelltvom FROM tblMahnung WHERE ID_MA==%i;",
                          id)),
              "5.00|2.00|372.00|365.00|1|10001|Schönfeld|" + Benutzer.Name);
    EXPECT_EQ(f.Gesamt, "372,00");
}

TEST_F(Mahnungen, StufenGrenzenUndErinnerung) {
    // Thresholds 14/28/42 days; the level begins on the threshold day.
    struct Fall {
        int tage;
        const char *stufe, *betreff;
    };
    const Fall faelle[] = {{3, "", "Erinnerung"},    {13, "", "Erinnerung"},   {14, "1", "1. Mahnung"},
                           {27, "1", "1. Mahnung"},  {28, "2", "2. Mahnung"},  {42, "3", "3. Mahnung"},
                           {400, "3", "3. Mahnung"}};
    int id_r = 1;
    for (const Fall &fall : faelle) {
        ausfuehren("DELETE FROM tblRechnung;");
        rechnung(id_r++, 1, fall.tage, "100.00", "0.00", "100.00");
        MahnungForm f = neu(1);
        f.Text = "unverändert";
        SetMahneinstellugen(f);
        EXPECT_EQ(f.Mahnstufe, fall.stufe) << fall.tage;
        EXPECT_EQ(f.Betreff, fall.betreff) << fall.tage;
        if (fall.tage < 14) {
            // A reminder: no fee, no interest, the text as it was.
            EXPECT_EQ(f.Mahnkosten, "0,00");
            EXPECT_EQ(f.R_Zinsen, "0,00");
            EXPECT_EQ(f.Gesamt, "100,00");
            EXPECT_EQ(f.Text, "unverändert");
        }
    }
}

// Exactly what the open items show as overdue: closed invoices with a positive open amount that is
// not written off. An address with none gets no letter.
TEST_F(Mahnungen, NurUeberfaelligeOffeneRechnungenWerdenAngeboten) {
    rechnung(1, 1, 40, "100.00", "100.00", "0.00");                         // paid
    rechnung(2, 1, 40, "110.10", "110.10", "-0.00");                        // paid in two, stored "-0.00"
    rechnung(3, 1, 40, "50.00", "0.00", "50.00", "nicht begonnen");         // not closed
    rechnung(4, 1, 40, "119.00", "100.00", "19.00", "abgeschlossen", "1");  // remainder written off
    rechnung(5, 1, 40, "80.00", "90.00", "-10.00");                         // overpaid
    rechnung(6, 1, 0, "70.00", "0.00", "70.00");                            // dated today
    rechnung(7, 1, 40, "60.00", "0.00", "60.00", "abgeschlossen", "0", "Angebot");
    rechnung(8, 2, 40, "90.00", "0.00", "90.00");                           // another address
    EXPECT_TRUE(MahnbareRechnungen(1).empty());
    MahnungForm f;
    EXPECT_EQ(MahnungNeu(f, 1), 0);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back().text, KEINE_MAHNBAREN_RECHNUNGEN);
    EXPECT_EQ(MyProg.Mahnung.New, 0);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMahnung;"), "0");

    rechnung(9, 1, 20, "238.00", "38.00", "200.00");  // part paid, overdue
    rechnung(10, 1, 30, "19.99", "0.00", "19.99", "abgeschlossen", "0", "Garantie-Rechnung");
    const auto r = MahnbareRechnungen(1);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].ID_R, 10);
    EXPECT_EQ(r[1].ID_R, 9);
    EXPECT_EQ(r[1].Rest, "200.00");
    meldungen.clear();
    EXPECT_EQ(MahnungNeu(f, 1), 1);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Mahnungen, ErsteNummerUndZaehlerNachDemLetztenStrich) {
    rechnung(1, 1, 40, "100.00", "0.00", "100.00");
    struct Fall {
        const char *prefix, *vorlage, *erste, *zweite;
    };
    // A prefix holding "-" keeps counting; without a prefix the number is the bare counter.
    const Fall faelle[] = {{"MA", "0000", "MA-0001", "MA-0002"},
                           {"MA-KS", "0000", "MA-KS-0001", "MA-KS-0002"},
                           {"Jahr(4)", "000", "2015-001", "2015-002"},
                           {"JahrMo", "0", "1503-1", "1503-2"},
                           {"", "00000", "00001", "00002"}};
    for (const Fall &fall : faelle) {
        ausfuehren("DELETE FROM tblMahnung;");
        Einstellungen.MA_Prefix = fall.prefix;
        Einstellungen.MA_Nummernkreis = fall.vorlage;
        Einstellungen.MA_Aktuell = "0";
        ASSERT_EQ(SaveEinstellungFile(OPTIONEN_DATEI), 1);
        for (const char *erwartet : {fall.erste, fall.zweite}) {
            MahnungForm f = neu(1);
            EXPECT_EQ(f.Nummer, erwartet) << fall.prefix;
            ASSERT_GT(MahnungSpeichern(f, 1), 0);
        }
        // The counter went to the file, where the next proposal reads it.
        Einstellungen.MA_Aktuell = "0";
        OpenEinstellungFile(OPTIONEN_DATEI);
        EXPECT_EQ(AtoLL(Einstellungen.MA_Aktuell), 2) << fall.prefix;
    }
    EXPECT_EQ(MahnungsLaufnummer("MA-X-0012"), "0012");
    EXPECT_EQ(MahnungsLaufnummer("0007"), "0007");
    EXPECT_EQ(MahnungsLaufnummer("Sonderfall"), "");
    EXPECT_EQ(MahnungsLaufnummer("MA-"), "");

    // A number typed without a running number leaves the counter where it was.
    MahnungForm f = neu(1);
    f.Nummer = "Sonderfall";
    ASSERT_GT(MahnungSpeichern(f, 1), 0);
    OpenEinstellungFile(OPTIONEN_DATEI);
    EXPECT_EQ(Einstellungen.MA_Aktuell, "00002");
}

TEST_F(Mahnungen, VorschlagUeberspringtVergebeneNummern) {
    rechnung(1, 1, 40, "100.00", "0.00", "100.00");
    // Letters numbered past this workstation's counter (another workstation, a typed number).
    ausfuehren("INSERT INTO tblMahnung (ID_K,Nummer) VALUES (1,'MA-0001'),(1,'MA-0002'),(1,'MA-0004');");
    MahnungForm f = neu(1);
    EXPECT_EQ(f.Nummer, "MA-0003");
    ASSERT_GT(MahnungSpeichern(f, 1), 0);
    EXPECT_EQ(neu(1).Nummer, "MA-0005");
}

// An existing number answered "Nein" stores nothing and offers a free number; "Ja" stores it.
TEST_F(Mahnungen, VorhandeneNummerNachfrage) {
    rechnung(1, 1, 40, "100.00", "0.00", "100.00");
    MahnungForm erste = neu(1);
    ASSERT_GT(MahnungSpeichern(erste, 1), 0);
    EXPECT_EQ(erste.Nummer, "MA-0001");

    MahnungForm f = neu(1);
    f.Nummer = "MA-0001";
    meldungen.clear();
    Antworten({IDNEIN});
    EXPECT_EQ(MahnungSpeichern(f, 1), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, MAHNUNGSNUMMER_EXISTIERT);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMahnung;"), "1");
    EXPECT_EQ(f.Nummer, "MA-0002");
    EXPECT_EQ(MyProg.Mahnung.New, 1);

    // The fresh number saves without a question.
    meldungen.clear();
    ASSERT_GT(MahnungSpeichern(f, 1), 0);
    EXPECT_TRUE(meldungen.empty());

    MahnungForm dritte = neu(1);
    dritte.Nummer = "MA-0001";
    Antworten({IDJA});
    ASSERT_GT(MahnungSpeichern(dritte, 1), 0);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMahnung WHERE Nummer=='MA-0001';"), "2");
}

TEST_F(Mahnungen, AendernBehaeltAdresseUndRechte) {
    rechnung(1, 1, 40, "100.00", "0.00", "100.00");
    MahnungForm f = neu(1);
    f.Bemerkung = "Kunde 'zahlt' bald";
    const int id = MahnungSpeichern(f, 1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(f.Bemerkung, "Kunde ´zahlt´ bald");
    EXPECT_EQ(MyProg.IMahnung.Total, 1);

    // Saved while the page shows another address: the letter stays with its own.
    MyProg.Mahnung.Changed = 1;
    f.Status = "in Bearbeitung";
    ASSERT_EQ(MahnungSpeichern(f, 2), id);
    EXPECT_EQ(wert(Format("SELECT ID_K||'|'||Status||'|'||Kunde FROM tblMahnung WHERE ID_MA==%i;", id)),
              "1|in Bearbeitung|Schönfeld");

    Benutzer.Kunde_Change = 0;
    MyProg.Mahnung.Changed = 1;
    f.Status = "abgeschlossen";
    meldungen.clear();
    EXPECT_EQ(MahnungSpeichern(f, 1), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("Änderungen in dieser Registerkarte"), std::string::npos);
    Benutzer.Kunde_Del = 0;
    EXPECT_EQ(MahnungLoeschen(id), 0);
    Benutzer.Kunde_Del = 1;
    Antworten({IDJA});
    EXPECT_EQ(MahnungLoeschen(id), 1);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMahnung;"), "0");
}

TEST_F(Mahnungen, ListenUndGeloeschteAdresse) {
    rechnung(1, 1, 40, "1234.50", "0.00", "1234.50");
    rechnung(2, 3, 40, "99.00", "0.00", "99.00");
    MahnungForm a = neu(1);
    ASSERT_GT(MahnungSpeichern(a, 1), 0);
    MahnungForm b = neu(1);
    ASSERT_GT(MahnungSpeichern(b, 1), 0);
    MahnungForm c = neu(3);
    EXPECT_EQ(c.Anrede, "Sehr geehrte Frau Weiß");
    ASSERT_GT(MahnungSpeichern(c, 3), 0);

    ListGrid liste;
    MahnungsListeAnlegen(liste);
    AddAllMahnungInList(liste, 1);
    ASSERT_EQ(liste.Zeilen(), 2);
    EXPECT_EQ(liste.Zelle(0, 2), "MA-0002");  // newest first
    EXPECT_EQ(liste.Zelle(0, 7), "1234,50");
    AddAllAlleMahnungInList(liste);
    EXPECT_EQ(liste.Zeilen(), 3);

    // Deleting an address takes its letters with it, no one else's.
    ASSERT_EQ(DeleteKundeRecord(1), 0);
    EXPECT_EQ(wert("SELECT group_concat(ID_K) FROM tblMahnung;"), "3");
}

// Two workstations issue letters at the same moment, both starting while a third holds the write
// lock: no number is stored twice. A workstation answering "Nein" to a taken number saves again
// with the number it is offered.
TEST_F(Mahnungen, ZweiArbeitsplaetzeVergebenNieDieselbeNummer) {
    rechnung(1, 1, 40, "100.00", "0.00", "100.00");
    constexpr int kArbeitsplaetze = 2, kMahnungen = 12;
    const auto codes = Arbeitsplaetze(kArbeitsplaetze, [&](int platz) {
        for (int i = 0; i < kMahnungen; ++i) {
            MahnungForm f;
            if (MahnungNeu(f, 1) != 1)
                return 3;
            RechnungUebernehmen(f, MahnbareRechnungen(1).front());
            f.Bemerkung = "Platz " + std::to_string(platz);
            int versuche = 0;
            while (MahnungSpeichern(f, 1) <= 0)
                if (++versuche > 50)
                    return 4;
        }
        return 0;
    });
    for (int code : codes)
        EXPECT_EQ(code, 0);
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, "SELECT Nummer FROM tblMahnung;", e);
    ASSERT_EQ(e.nrow, kArbeitsplaetze * kMahnungen);
    std::set<std::string> nummern;
    for (int r = 1; r <= e.nrow; ++r)
        nummern.insert(e.Feld(r, 0));
    EXPECT_EQ(nummern.size(), static_cast<std::size_t>(e.nrow));
}

} // namespace
