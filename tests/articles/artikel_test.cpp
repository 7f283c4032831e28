/*
 * Tests the article module through its form functions: prices from calculation groups, checks and
 * storage on save, rights, deletion, duplication, navigation, list filling, and the price rules
 * that apply when an article becomes a document position. The Artikel fixture opens a database and
 * fills Einstellungen with VAT rates, decimals and the twelve group percentages; anlegen saves an
 * article the way the form does, while wert and setze read and write SQL directly to prepare or
 * check stored state. Replies to the program's questions are queued with Antworten and the
 * messages shown are read back from meldungen. ArtikelPreisregel adds one fully filled article
 * with a promotion running through March 2015.
 */
#include "articles/artikel.h"
#include "articles/lager.h"
#include "documents/vorgang.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "base/benutzer.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "support/datumsfaelle.h"
#include "support/testumgebung.h"

#include <tuple>

using namespace lumora;

class Artikel : public test::Umgebung {
  protected:
    void SetUp() override {
        Umgebung::SetUp();
        VorgangBeobachterAnmelden();
        DatenbankOeffnen();
        Einstellungen.MwSt1 = "19.00";
        Einstellungen.MwSt2 = "7.00";
        Einstellungen.MwSt3 = "0.00";
        Einstellungen.Nachkommastellen = "2";
        Einstellungen.KG1_VK1 = "100", Einstellungen.KG1_VK2 = "80", Einstellungen.KG1_VK3 = "60";
        Einstellungen.KG2_VK1 = "50", Einstellungen.KG2_VK2 = "40", Einstellungen.KG2_VK3 = "30";
        Einstellungen.KG3_VK1 = "20,5", Einstellungen.KG3_VK2 = "10", Einstellungen.KG3_VK3 = "5";
        Einstellungen.KG4_VK1 = "1", Einstellungen.KG4_VK2 = "1", Einstellungen.KG4_VK3 = "1";
    }
    // A new article saved through the form; returns its key.
    int anlegen(const std::string &nummer, const std::string &bezeichnung,
                const std::string &art = "Material", const std::string &gruppe = "Pflege") {
        // ArtikelNeu must succeed before the fields are filled, since it resets the form to its
        // defaults.
        ArtikelForm f;
        EXPECT_EQ(ArtikelNeu(f), 1);
        f.Nummer = nummer;
        f.Bezeichnung = bezeichnung;
        f.Art = art;
        f.Gruppe = gruppe;
        f.EK = "4,00";
        f.VK1 = "10,00";
        f.VK2 = "9,00";
        f.VK3 = "8,00";
        // Answers the question the save may ask, such as a number already in use when a test
        // reuses one. The clear afterwards keeps an unused reply from answering a later question.
        Antworten({6});
        const int id = ArtikelSpeichern(f);
        antworten.clear();
        EXPECT_GT(id, 0) << nummer;
        return id;
    }
    // Returns "<keine>" when the query yields no row, so a missing record shows up as its own
    // value in a failure message.
    std::string wert(const std::string &sql) {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, sql, e);
        return e.nrow > 0 ? e.Feld(1, 0) : "<keine>";
    }
    // ASSERT inside a void helper only leaves the helper; the calling test keeps running after a
    // failed statement.
    void setze(const std::string &sql) { ASSERT_EQ(ZEP_sqlite_exec(dBase, sql), 0) << sql; }
};

TEST_F(Artikel, VerkaufspreiseAusKalkulationsgruppen) {
    struct Fall {
        const char *ek;
        const char *modus;
        const char *satz;
        const char *gruppe;
        const char *vk1;
        const char *vk2;
        const char *vk3;
    };
    // The form's prices are preset to 1,00 / 2,00 / 3,00, so a case that must not calculate shows
    // those values unchanged. Gross cases multiply the net result by the rate: 15,00 × 1,19 =
    // 17,85. A purchase price written with a dot ("10.00") is read as well.
    const Fall faelle[] = {
        {"10,00", "zuzügl. MwSt. (Netto)", "19,00", "Kalkulationsgruppe 2", "15,00", "14,00", "13,00"},
        {"10,00", "Inkl. MwSt. (Brutto)", "19,00", "Kalkulationsgruppe 2", "17,85", "16,66", "15,47"},
        {"10.00", "zuzügl. MwSt. (Netto)", "19,00", "Kalkulationsgruppe 1", "20,00", "18,00", "16,00"},
        // Both digits: the later group wins.
        {"10,00", "zuzügl. MwSt. (Netto)", "19,00", "Gruppe 1 und 3", "12,05", "11,00", "10,50"},
        // No purchase price, no group, or letters: the prices stay.
        {"0,00", "zuzügl. MwSt. (Netto)", "19,00", "Kalkulationsgruppe 2", "1,00", "2,00", "3,00"},
        {"abc", "zuzügl. MwSt. (Netto)", "19,00", "Kalkulationsgruppe 2", "1,00", "2,00", "3,00"},
        {"10,00", "zuzügl. MwSt. (Netto)", "19,00", " ", "1,00", "2,00", "3,00"},
    };
    for (const auto &f : faelle) {
        ArtikelForm form;
        form.EK = f.ek;
        form.VK_MwSt = f.modus;
        form.MwSt = f.satz;
        form.Kalk_Gruppe = f.gruppe;
        form.VK1 = "1,00", form.VK2 = "2,00", form.VK3 = "3,00";
        BerechnedenVPreis(form);
        EXPECT_EQ(form.VK1, f.vk1) << f.ek << " " << f.modus << " " << f.gruppe;
        EXPECT_EQ(form.VK2, f.vk2) << f.ek << " " << f.modus << " " << f.gruppe;
        EXPECT_EQ(form.VK3, f.vk3) << f.ek << " " << f.modus << " " << f.gruppe;
    }
}

// The calculation groups of a new installation are surcharges in percent: a purchase price of
// 10,00 in group 1 sells for 20,00 / 18,00 / 16,00, not for 10,20.
TEST_F(Artikel, KalkulationsgruppenEinerNeuenInstallation) {
    // Replaces the fixture's percentages with those of a fresh installation, which must still be
    // read as surcharges on the purchase price.
    Einstellungen = EinstellungenStandard();
    const struct {
        const char *gruppe, *vk1, *vk2, *vk3;
    } faelle[] = {{"Kalkulationsgruppe 1", "20,00", "18,00", "16,00"},
                  {"Kalkulationsgruppe 2", "18,00", "16,00", "14,00"},
                  {"Kalkulationsgruppe 3", "15,00", "14,00", "13,00"},
                  {"Kalkulationsgruppe 4", "13,00", "12,00", "11,00"}};
    for (const auto &f : faelle) {
        ArtikelForm form;
        form.EK = "10,00";
        form.VK_MwSt = "zuzügl. MwSt. (Netto)";
        form.MwSt = "19,00";
        form.Kalk_Gruppe = f.gruppe;
        BerechnedenVPreis(form);
        EXPECT_EQ(std::vector<std::string>({form.VK1, form.VK2, form.VK3}),
                  std::vector<std::string>({f.vk1, f.vk2, f.vk3}))
            << f.gruppe;
    }
}

TEST_F(Artikel, BruttoanzeigeNebenDenPreisen) {
    ArtikelForm f;
    f.VK1 = "10,00", f.VK2 = "5,00", f.VK3 = "abc";
    f.MwSt = "19,00";
    f.VK_MwSt = "zuzügl. MwSt. (Netto)";
    // A price that is not a number counts as 0,00. In net mode the gross is 10,00 × 1,19 = 11,90;
    // in gross mode the prices are shown as they are.
    EXPECT_EQ(ArtikelBruttoPreise(f), (std::vector<std::string>{"11,90", "5,95", "0,00"}));
    f.VK_MwSt = "Inkl. MwSt. (Brutto)";
    EXPECT_EQ(ArtikelBruttoPreise(f), (std::vector<std::string>{"10,00", "5,00", "0,00"}));
    // The gross agrees with the net and rate shown: 25,13 × 1,19 = 29,9047.
    f.VK_MwSt = "zuzügl. MwSt. (Netto)";
    f.VK1 = "25,13", f.VK2 = "0,5", f.VK3 = "12,346";
    // The product is rounded, not a rounded net: 12,346 × 1,19 = 14,69174 gives 14,69, whereas
    // 12,35 × 1,19 would give 14,70. Likewise 0,5 × 1,19 = 0,595 becomes 0,60.
    EXPECT_EQ(ArtikelBruttoPreise(f), (std::vector<std::string>{"29,90", "0,60", "14,69"}));
}

TEST_F(Artikel, NeuerArtikelVorgabenUndGespeicherteFormen) {
    ArtikelForm f;
    ASSERT_EQ(ArtikelNeu(f), 1);
    EXPECT_EQ(f.Art, "Material");
    EXPECT_EQ(f.VK_MwSt, "zuzügl. MwSt. (Netto)");
    EXPECT_EQ(f.MwSt, "19,00");
    EXPECT_EQ(f.Kalk_Gruppe, " ");
    EXPECT_EQ(f.Abb_Einheit, "1,00");
    EXPECT_EQ(f.Bestand, "0,00");
    EXPECT_EQ(f.A_Vom, "05.03.2015");
    EXPECT_EQ(MyProg.Artikel.New, 1);
    EXPECT_FALSE(ArtikelBefehlsZustand(f).Lager);

    // Raised only after the form was created: the stored prices then carry three decimals ("2,5"
    // becomes "2.500", an empty VK2 becomes "0.000"), while Rabatt and Bestand keep two.
    Einstellungen.Nachkommastellen = "3";
    f.Nummer = "A-1";
    f.Bezeichnung = "Pflegeöl 'Rose'";
    f.Info = "Kundin's Liebling";
    f.Gruppe = "Öle 'fein'";
    f.EK = "2,5";
    f.VK1 = "12.3456";
    f.VK2 = "";
    f.VK3 = "0";
    f.Rabatt = "100";
    f.Bestand = "1,23";
    f.Aktionspreis = "9,95";
    f.Lagerartikel = 1;
    // A number that is none is refused with the field named, and nothing is stored: a word, or
    // thousands grouping (which no input reads).
    for (auto [feld, text, name] : {std::tuple{&ArtikelForm::VK3, "zwölf", "VK3"},
                                    std::tuple{&ArtikelForm::Bestand, "1.234,50", "Bestand"},
                                    std::tuple{&ArtikelForm::Abb_Einheit, "1 Stk", "Menge je Verkauf"},
                                    std::tuple{&ArtikelForm::Rabatt, "-3", "Rabatt %"}}) {
        // Each case corrupts one field of a copy through a member pointer, so the valid form f
        // stays ready for the real save below. A refused save must leave New at 1.
        ArtikelForm falsch = f;
        falsch.*feld = text;
        meldungen.clear();
        EXPECT_EQ(ArtikelSpeichern(falsch), 0) << text;
        ASSERT_EQ(meldungen.size(), 1u) << text;
        EXPECT_NE(meldungen[0].text.find(Format("\"%s\" im Feld \"%s\"", text, name)), std::string::npos)
            << meldungen[0].text;
        EXPECT_EQ(MyProg.Artikel.New, 1);
    }
    // No row proves that none of the refused saves wrote anything.
    EXPECT_EQ(wert("SELECT count(*) FROM tblArtikel"), "0");
    meldungen.clear();
    const int id = ArtikelSpeichern(f);
    ASSERT_GT(id, 0);
    EXPECT_EQ(MyProg.Artikel.New, 0);
    EXPECT_EQ(MyProg.Artikelnr, std::to_string(id));
    const std::string sql =
        "SELECT EK,VK1,VK2,VK3,Rabatt,Bestand,Aktionspreis,Bezeichnung,Info,Gruppe,Lagerartikel,"
        "Erstelltvom,Feld3,Abb_Einheit,MwSt FROM tblArtikel WHERE ID_A==" +
        std::to_string(id);
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, sql, e);
    ASSERT_EQ(e.nrow, 1);
    // The order must match the SELECT column list. A Rabatt of 100 is stored as 99.00; the
    // apostrophe in Bezeichnung becomes ´ while Info and Gruppe keep theirs.
    const std::vector<std::string> erwartet = {"2.500",
                                               "12.346",
                                               "0.000",
                                               "0.000",
                                               "99.00",
                                               "1.23",
                                               "9.950",
                                               "Pflegeöl ´Rose´",
                                               "Kundin's Liebling",
                                               "Öle 'fein'",
                                               "1",
                                               Benutzer.Name,
                                               " ",
                                               "1.00",
                                               "19.00"};
    // ncolumn is 15 here, one per expected value.
    for (int k = 0; k < e.ncolumn; ++k)
        EXPECT_EQ(e.Feld(1, k), erwartet[static_cast<std::size_t>(k)]) << e.Spaltenname(k);
    // The save also writes the normalised values back into the form, with a comma.
    EXPECT_EQ(f.Rabatt, "99,00");
    EXPECT_EQ(f.VK1, "12,346");
}

TEST_F(Artikel, SpeichernPrueftArtUndNummer) {
    const int erster = anlegen("100", "Creme");
    ArtikelForm f;
    ArtikelNeu(f);
    // A Lohn article marked as stock item is refused and the flag is reset on the form, so this
    // form has no stock flag for the saves that follow.
    f.Art = "Lohn";
    f.Lagerartikel = 1;
    EXPECT_EQ(ArtikelSpeichern(f), 0);
    EXPECT_EQ(f.Lagerartikel, 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Sie können nur Material als \"Lagerartikel\" definieren!");
    EXPECT_EQ(MyProg.Artikel.New, 1);

    // Empty number: asked, no stops.
    meldungen.clear();
    // The number is still empty, so the save asks first; reply 7 leaves it unsaved.
    Antworten({7});
    EXPECT_EQ(ArtikelSpeichern(f), 0);
    EXPECT_EQ(meldungen.at(0).text,
              "Sie haben keine Artikelnummer angegeben,\nmöchten Sie diesen Artikel trotzdem so speichern?");

    // A used number: asked on save, no stops.
    meldungen.clear();
    f.Nummer = "100";
    Antworten({7});
    EXPECT_EQ(ArtikelSpeichern(f), 0);
    EXPECT_EQ(meldungen.at(0).text,
              "Diese Artikelnummer existiert schon im System,\nmöchten Sie diesen Artikel "
              "trotzdem unter dieser Nummer speichern?");
    // Still only the row from anlegen: the duplicate number was not stored.
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblArtikel"), "1");

    // Asked when the input loses focus: no empties it; yes is not asked again on save.
    meldungen.clear();
    Antworten({7});
    ArtikelNummerVerlassen(f);
    EXPECT_EQ(f.Nummer, "");
    f.Nummer = "100";
    Antworten({6});
    ArtikelNummerVerlassen(f);
    EXPECT_EQ(f.Nummer, "100");
    EXPECT_EQ(meldungen.back().text,
              "Diese Artikelnummer existiert schon im System,\nmöchten Sie diesen Artikel "
              "trotzdem unter dieser Nummer eingeben?");
    meldungen.clear();
    const int zweiter = ArtikelSpeichern(f);
    EXPECT_GT(zweiter, erster);
    EXPECT_TRUE(meldungen.empty());
    // Two rows now carry 100, giving 2; a number with an apostrophe matches nothing and does not
    // break the query.
    EXPECT_EQ(GetArtikelNummer("100"), 2);
    EXPECT_EQ(GetArtikelNummer("1'00"), 0);
}

TEST_F(Artikel, AktionsdatenNurEchteDaten) {
    const int id = anlegen("100", "Creme");
    setze("UPDATE tblArtikel SET A_Aktiviert='1',A_Vom='01.03.2015',A_Bis='31.03.2015';");
    const std::string vorher = "1|01.03.2015|31.03.2015|Creme";
    struct Feld {
        std::string ArtikelForm::*wert;
        const char *name;
    } felder[] = {{&ArtikelForm::A_Vom, "Aktion vom"}, {&ArtikelForm::A_Bis, "Aktion bis"}};
    for (int aktiv : {1, 0}) {
        for (const Feld &feld : felder) {
            // The impossible dates are refused whether or not the promotion is on; an empty date
            // is refused only while it runs.
            std::vector<std::string> falsch = test::kUnmoeglicheDaten;
            if (aktiv)
                falsch.push_back(""); // a running promotion needs both dates
            for (const std::string &datum : falsch) {
                SCOPED_TRACE(std::string(feld.name) + " " + datum + (aktiv ? " an" : " aus"));
                meldungen.clear();
                ArtikelForm f;
                ASSERT_EQ(SetArtikelRecord(f, id), 1);
                // Marks the loaded record as edited, so the save writes the existing row rather
                // than a new one.
                MyProg.Artikel.Changed = 1;
                f.Bezeichnung = "Geändert";
                f.A_Aktiviert = aktiv;
                f.*feld.wert = datum;
                EXPECT_EQ(ArtikelSpeichern(f), 0);
                ASSERT_EQ(meldungen.size(), 1u);
                EXPECT_NE(meldungen[0].text.find("\"" + std::string(feld.name) + "\""), std::string::npos)
                    << meldungen[0].text;
                // The writer itself refuses too, for callers that skip the save command.
                EXPECT_NE(GetArtikelRecord(f, id), 0);
                // The whole row, including the changed name, must be untouched after both the
                // refused save and the refused direct write.
                EXPECT_EQ(
                    wert("SELECT A_Aktiviert||'|'||A_Vom||'|'||A_Bis||'|'||Bezeichnung FROM tblArtikel"),
                    vorher);
            }
        }
    }
    // Without a promotion the dates may be empty; a short form is written out.
    ArtikelForm f;
    ASSERT_EQ(SetArtikelRecord(f, id), 1);
    MyProg.Artikel.Changed = 1;
    f.A_Aktiviert = 0;
    f.A_Vom = "";
    // With the promotion off, an empty start date stays empty and "1.4.2015" is written padded as
    // "01.04.2015".
    f.A_Bis = "1.4.2015";
    meldungen.clear();
    EXPECT_EQ(ArtikelSpeichern(f), id);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(wert("SELECT A_Aktiviert||'|'||A_Vom||'|'||A_Bis FROM tblArtikel"), "0||01.04.2015");
}

TEST_F(Artikel, DurchlaufenderPostenMitSteuerWirdGefragt) {
    ArtikelForm f;
    ArtikelNeu(f);
    f.Nummer = "HU";
    f.Art = "Durchlaufender Posten";
    f.MwSt = "19,00";
    // A pass-through item with 19 % VAT triggers a question; reply 7 refuses the save. At 0,00 the
    // same form saves without asking.
    Antworten({7});
    EXPECT_EQ(ArtikelSpeichern(f), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("Durchlaufende Posten (AU, HU usw.)"), std::string::npos);
    f.MwSt = "0,00";
    meldungen.clear();
    EXPECT_GT(ArtikelSpeichern(f), 0);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Artikel, RechteVerhindernNeuAenderungUndLoeschen) {
    const int id = anlegen("1", "Creme");
    // Rights are withdrawn only after anlegen, so the article exists for the refused edit and
    // delete.
    Benutzer.Artikel_Neu = Benutzer.Artikel_Change = Benutzer.Artikel_Del = 0;
    ArtikelForm f;
    EXPECT_EQ(ArtikelNeu(f), 0);
    EXPECT_EQ(meldungen.back().text,
              "Sie haben keine Berechtigung, einen neuen Artikel einzugeben.\nDiese "
              "Berechtigung wird Ihnen von Ihrem Administrator bei der Mitarbeiterverwaltung "
              "zugeteilt.");
    SetArtikelRecord(f, id);
    EXPECT_EQ(ArtikelDuplizieren(f), 0);
    ArtikelGeaendert();
    f.Bezeichnung = "Anders";
    // The refused save leaves Changed at 1, so the unsaved edit stays pending.
    EXPECT_EQ(ArtikelSpeichern(f), 0);
    EXPECT_EQ(
        meldungen.back().text.rfind("Sie haben keine Berechtigung, Änderungen in dieser Registerkarte", 0),
        0u);
    EXPECT_EQ(MyProg.Artikel.Changed, 1);
    EXPECT_EQ(ArtikelLoeschen(id), 0);
    EXPECT_EQ(meldungen.back().text.rfind("Sie haben keine Berechtigung, einen Artikel zulöschen.", 0), 0u);
    // The row still holds the name from anlegen after the refused edit and delete.
    EXPECT_EQ(wert("SELECT Bezeichnung FROM tblArtikel"), "Creme");
}

TEST_F(Artikel, LoeschenLaesstPositionenMitTextStehen) {
    const int a = anlegen("1", "Creme");
    const int b = anlegen("2", "Maske");
    // Articles a and b each get a document position and a stock movement, and are booked along
    // with each other in both directions.
    setze("INSERT INTO tblPosition (ID_R,ID_A,ArtikelNr,Bezeichnung) VALUES ('7','" + std::to_string(a) +
          "','1','Creme');");
    setze("INSERT INTO tblPosition (ID_R,ID_A,ArtikelNr,Bezeichnung) VALUES ('7','" + std::to_string(b) +
          "','2','Maske');");
    setze("INSERT INTO tblLager (ID_R,ID_A,Menge,Vorgangsart) VALUES ('0','" + std::to_string(a) +
          "','1.00','Zugang');");
    setze("INSERT INTO tblLager (ID_R,ID_A,Menge,Vorgangsart) VALUES ('0','" + std::to_string(b) +
          "','1.00','Zugang');");
    setze("INSERT INTO tblMitabbuchen (ID_A,ID_FA) VALUES ('" + std::to_string(a) + "','" +
          std::to_string(b) + "');");
    setze("INSERT INTO tblMitabbuchen (ID_A,ID_FA) VALUES ('" + std::to_string(b) + "','" +
          std::to_string(a) + "');");

    Antworten({7});
    // Reply 7 to the confirmation keeps the article; the message carries the record's number and
    // name and the caution type.
    EXPECT_EQ(ArtikelLoeschen(a), 0);
    EXPECT_EQ(meldungen.back().text, "Wollen Sie den Artikel wirklich löschen?");
    EXPECT_EQ(meldungen.back().datensatz, "1 Creme");
    EXPECT_EQ(meldungen.back().art, MB_JANEIN_VORSICHT);
    Antworten({6});
    // After deletion a's position keeps its number and text with ID_A emptied, b's position keeps
    // its key, a's stock movement is gone (one row left) and both booked-along links are removed.
    EXPECT_EQ(ArtikelLoeschen(a), 1);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblArtikel"), "1");
    EXPECT_EQ(wert("SELECT ID_A||'|'||Bezeichnung FROM tblPosition WHERE ArtikelNr=='1'"), "|Creme");
    EXPECT_EQ(wert("SELECT ID_A FROM tblPosition WHERE ArtikelNr=='2'"), std::to_string(b));
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblLager"), "1");
    EXPECT_EQ(wert("SELECT COUNT(*) FROM tblMitabbuchen"), "0");
}

TEST_F(Artikel, DuplizierenUndAbbrechen) {
    const int id = anlegen("1", "Creme");
    setze("UPDATE tblArtikel SET Bestand='5.00',Verkauft='3.00',A_Vom='01.01.2014' WHERE ID_A==" +
          std::to_string(id));
    ArtikelForm f;
    SetArtikelRecord(f, id);
    EXPECT_EQ(f.Bestand, "5,00");
    // The duplicate keeps name and prices but resets stock and sold quantity to 0,00 and the
    // promotion start to the new-article default.
    ASSERT_EQ(ArtikelDuplizieren(f), 1);
    EXPECT_EQ(f.Bezeichnung, "Creme");
    EXPECT_EQ(f.Bestand, "0,00");
    EXPECT_EQ(f.Verkauft, "0,00");
    EXPECT_EQ(f.A_Vom, "05.03.2015");
    EXPECT_EQ(f.VK2, "9,00");
    Antworten({6}); // the number is in use
    const int kopie = ArtikelSpeichern(f);
    // The copy gets a new, larger key; its stored stock is 0.00 although the source row holds
    // 5.00.
    EXPECT_GT(kopie, id);
    EXPECT_EQ(wert("SELECT Bestand||'/'||VK1 FROM tblArtikel WHERE ID_A==" + std::to_string(kopie)),
              "0.00/10.00");

    ArtikelGeaendert();
    EXPECT_EQ(MyProg.Artikel.Changed, 1);
    // Cancelling clears both the changed and the new flag.
    ArtikelAbbrechen();
    EXPECT_EQ(MyProg.Artikel.Changed, 0);
    EXPECT_EQ(MyProg.Artikel.New, 0);
}

// The form was loaded before a stock movement on another workstation: saving the article keeps
// the stock and the sold quantity the movements left.
TEST_F(Artikel, SpeichernAendertDenBestandNicht) {
    const int id = anlegen("7", "Handcreme Rosé");
    setze("UPDATE tblArtikel SET Lagerartikel='1' WHERE ID_A==" + std::to_string(id));
    ArtikelForm f;
    // The form is loaded before the stock booking and the sold-quantity update, as if another
    // workstation changed them afterwards.
    SetArtikelRecord(f, id);
    ASSERT_EQ(LagerBestandZubuchen(id, 12.0), 0);
    setze("UPDATE tblArtikel SET Verkauft='4.00' WHERE ID_A==" + std::to_string(id));
    f.Bezeichnung = "Handcreme Rosé 50 ml";
    f.Bestand = "99,00";
    ArtikelGeaendert();
    ASSERT_EQ(ArtikelSpeichern(f), id);
    // The form's Bestand of 99,00 is ignored: the stored stock stays 12.0 as the booking wrote it,
    // and Verkauft stays 4.00.
    EXPECT_EQ(wert("SELECT Bezeichnung||'|'||Bestand||'|'||Verkauft FROM tblArtikel WHERE ID_A==" + std::to_string(id)),
              "Handcreme Rosé 50 ml|12.0|4.00");
}

TEST_F(Artikel, NavigationNachIdentitaet) {
    const int a = anlegen("1", "A");
    const int b = anlegen("2", "B");
    const int c = anlegen("3", "C");
    // Deleting the middle key leaves a and c. From a, codes 209 and 210 reach c and 208 gives 0;
    // from c, 208 and 207 reach a, so the gap is skipped.
    setze("DELETE FROM tblArtikel WHERE ID_A==" + std::to_string(b));
    ArtikelForm f;
    SetArtikelRecord(f, a);
    EXPECT_EQ(ArtikelNavigation(209), c);
    EXPECT_EQ(ArtikelNavigation(208), 0);
    EXPECT_EQ(ArtikelNavigation(210), c);
    EXPECT_FALSE(ArtikelBefehlsZustand(f).Vorheriger);
    EXPECT_TRUE(ArtikelBefehlsZustand(f).Naechster);
    SetArtikelRecord(f, c);
    EXPECT_EQ(ArtikelNavigation(208), a);
    EXPECT_EQ(ArtikelNavigation(207), a);
    EXPECT_FALSE(ArtikelBefehlsZustand(f).Letzter);
    // Counts the rows that remain after the deletion.
    EXPECT_EQ(MyProg.IArtikel.Total, 2);
    // A missing key returns 0 and clears the current article number.
    EXPECT_EQ(SetArtikelRecord(f, 999), 0);
    EXPECT_EQ(MyProg.Artikelnr, "");
}

TEST_F(Artikel, BefehleNachArtUndLagerkennzeichen) {
    const int id = anlegen("1", "Creme");
    ArtikelForm f;
    SetArtikelRecord(f, id);
    EXPECT_FALSE(ArtikelBefehlsZustand(f).Lager);
    f.Lagerartikel = 1;
    ArtikelGeaendert();
    // The stock command follows the saved flag, not the one set on the form.
    EXPECT_FALSE(ArtikelBefehlsZustand(f).Lager); // only once saved
    EXPECT_GT(ArtikelSpeichern(f), 0);
    EXPECT_TRUE(ArtikelBefehlsZustand(f).Lager);
    // Text and Titel lock the edit fields; the other kinds keep them open.
    for (const char *art : {"Text", "Titel"})
        EXPECT_FALSE(EnableEditFelderArtikelArt(art)) << art;
    for (const char *art : {"Material", "Lohn", "Sonstiges"})
        EXPECT_TRUE(EnableEditFelderArtikelArt(art)) << art;
    f.A_Aktiviert = 0;
    // The promotion date fields follow the form's A_Aktiviert directly, without a save.
    EXPECT_FALSE(ArtikelBefehlsZustand(f).AktionsDatum);
    f.A_Aktiviert = 1;
    EXPECT_TRUE(ArtikelBefehlsZustand(f).AktionsDatum);
}

TEST_F(Artikel, ListenBaumUndAuswahlfelder) {
    anlegen("1", "Creme", "Material", "Pflege");
    anlegen("2", "Massage", "Lohn", "Behandlung");
    const int c = anlegen("3", "Öl", "Material", "Kunde's Wahl");
    setze("UPDATE tblArtikel SET Einheit='Tube',Hersteller='Hersteller X' WHERE ID_A==" + std::to_string(c));
    ListGrid alle, gruppiert;
    ArtikelListeAnlegen(alle);
    ArtikelListeAnlegen(gruppiert);
    AddAllArtikelInList(alle);
    ASSERT_EQ(alle.Zeilen(), 3);
    // Row 2 is article c: its key twice, number, group, kind, name, two zero quantities, VK1 and
    // EK. Column 9 is headed "EK (Netto)".
    EXPECT_EQ(alle.Zeile(2),
              (std::vector<std::string>{std::to_string(c), std::to_string(c), "3", "Kunde's Wahl", "Material",
                                        "Öl", "0,00", "0,00", "10,00", "4,00"}));
    EXPECT_EQ(alle.Kopf(9), "EK (Netto)");

    // Filtering by kind Material gives Creme and Öl; filtering by a group containing an apostrophe
    // gives only Öl.
    AddAllArtikelInListforTreeView(gruppiert, "Art", "Material");
    EXPECT_EQ(gruppiert.Zeilen(), 2);
    AddAllArtikelInListforTreeView(gruppiert, "Gruppe", "Kunde's Wahl");
    ASSERT_EQ(gruppiert.Zeilen(), 1);
    EXPECT_EQ(gruppiert.Zelle(0, 5), "Öl");

    setze("UPDATE tblArtikel SET Bezeichnung='Ölbad' WHERE ID_A==" + std::to_string(c));
    // After a direct change in the database, refreshing c updates its row in both the full and the
    // filtered list.
    AddEinenArtikelInList(alle, &gruppiert, c);
    EXPECT_EQ(alle.Zelle(2, 5), "Ölbad");
    EXPECT_EQ(gruppiert.Zelle(0, 5), "Ölbad");

    // Distinct groups, sorted alphabetically.
    EXPECT_EQ(AddAllArtikelGruppenInList(),
              (std::vector<std::string>{"Behandlung", "Kunde's Wahl", "Pflege"}));
    // Contains Sonstiges and Text although no stored article has those kinds.
    EXPECT_EQ(ArtikelArtenImBaum(), (std::vector<std::string>{"Material", "Lohn", "Sonstiges", "Text"}));
    EXPECT_EQ(AddAllArtikelFelder("Hersteller"), (std::vector<std::string>{"Hersteller X"}));
    // A field name carrying extra SQL yields no values, and the table survives for the checks
    // below.
    EXPECT_TRUE(AddAllArtikelFelder("Bezeichnung; DROP TABLE tblArtikel").empty());
    const auto einheiten = SetEinheitfromArtikelVerwaltung();
    EXPECT_EQ(einheiten.front(), "St");
    EXPECT_EQ(einheiten.back(), "Tube");
    // The unit list is the built-in units plus Tube, the one unit found only in stored articles,
    // which is appended last.
    EXPECT_EQ(einheiten.size(), ARTIKEL_EINHEITEN.size() + 1);
}

TEST_F(Artikel, LieferantWaehlenUndEntfernen) {
    setze("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma) VALUES (7,'Lieferant','001','Kosmetik Großhandel');");
    setze("INSERT INTO tblKunde (ID_K,Art,Nummer,Firma) VALUES (8,'Kunde','00001','Berger');");
    ListGrid liste;
    LieferantenListeAnlegen(liste);
    // Only the customer record of kind Lieferant is listed.
    AddAllLieferantenInList(liste);
    ASSERT_EQ(liste.Zeilen(), 1);
    ArtikelForm f;
    EXPECT_EQ(LieferantUebernehmen(f, liste), 0);
    EXPECT_EQ(meldungen.back().text, "Bitte markieren Sie zuerst einen Lieferanten in der Liste!");
    liste.AuswahlSetzen(0);
    // The text shows 007, which matches the key 7 and not the stored number 001.
    EXPECT_EQ(LieferantUebernehmen(f, liste), 1);
    EXPECT_EQ(f.Lieferant, "007 - Kosmetik Großhandel");
    // Two replies queued in order: the first removal is declined and keeps the supplier, the
    // second confirms and empties the field.
    Antworten({7, 6});
    EXPECT_EQ(LieferantEntfernen(f), 0);
    EXPECT_EQ(f.Lieferant, "007 - Kosmetik Großhandel");
    EXPECT_EQ(LieferantEntfernen(f), 1);
    EXPECT_EQ(f.Lieferant, "");
    EXPECT_EQ(meldungen.back().text, "Wollen Sie den Lieferanten wirklich entfernen?");
}

class ArtikelPreisregel : public Artikel {
  protected:
    void SetUp() override {
        Artikel::SetUp();
        id = anlegen("C-1", "Creme");
        // Prices 10 / 9 / 8 by level, article discount 5 %, promotion price 7,50 from 1 to 31
        // March 2015, order data from the supplier, and a stock item with stock 4 and minimum 2.
        setze("UPDATE tblArtikel SET VK1='10.00',VK2='9.00',VK3='8.00',Rabatt='5.00',Aktionspreis='7.50',"
              "A_Aktiviert='1',A_Vom='01.03.2015',A_Bis='31.03.2015',Abb_Einheit='1.00',Zub_Einheit='12.00',"
              "BestellNr='L-77',BestellBezeichnung='Creme Großgebinde',Lagerartikel='1',Bestandswarnung='1',"
              "Bestand='4.00',Min_Bestand='2.00',Einheit='St' WHERE ID_A==" +
              std::to_string(id));
    }
    int id = 0;
};

TEST_F(ArtikelPreisregel, PreisstufeAktionszeitraumRabattUndSteuer) {
    struct Fall {
        int jahr, monat, tag;
        const char *stufe;
        const char *kundenrabatt;
        const char *modus;
        const char *preis;
        const char *rabatt;
        const char *satz;
    };
    // Promotion dates are inclusive and the promotion price beats the level price even at level 2.
    // The customer discount is added to the article's: 3 + 5 = 8,00; "abc" counts as 0, giving
    // 5,00; 98 + 5 = 103 is capped at 100,00. Mode "Keine" sets the rate to 0.00.
    const Fall faelle[] = {
        {2015, 2, 28, "1", "0.0", "Volle", "10,00", "5,00", "19.00"}, // day before the promotion
        {2015, 3, 1, "1", "0.0", "Volle", "7,50", "5,00", "19.00"},   // first day
        {2015, 3, 31, "2", "3.0", "Volle", "7,50", "8,00", "19.00"},  // last day
        {2015, 4, 1, "2", "3.0", "Keine", "9,00", "8,00", "0.00"},    // day after
        {2015, 4, 1, "3", "abc", "Volle", "8,00", "5,00", "19.00"},
        {2015, 4, 1, "x", "0", "Volle", "10,00", "5,00", "19.00"},      // unknown level reads as level 1
        {2015, 4, 1, "1", "98.0", "Volle", "10,00", "100,00", "19.00"}, // never more than the whole price
    };
    for (const auto &f : faelle) {
        // The clock is set per case, so the promotion check sees each case's day.
        UhrStellen(f.jahr, f.monat, f.tag);
        ArtikelPositionForm p;
        ASSERT_EQ(SetArtikelRecordAW(p, id, f.stufe, f.kundenrabatt, f.modus, "Rechnung"), 1);
        const std::string fall = std::to_string(f.tag) + "." + std::to_string(f.monat) + " " + f.stufe;
        EXPECT_EQ(p.Preis, f.preis) << fall;
        EXPECT_EQ(p.Rabatt, f.rabatt) << fall;
        EXPECT_EQ(p.MwSt, f.satz) << fall;
        EXPECT_EQ(p.ArtikelNr, "C-1");
        EXPECT_EQ(p.Menge, "1,00");
        EXPECT_EQ(p.EK, "4,00");
        EXPECT_EQ(p.Lagerartikel, 1);
        EXPECT_EQ(p.Bestandswarnung, 1);
        EXPECT_EQ(p.Bestand, "4,00");
        EXPECT_EQ(p.Min_Bestand, "2,00");
    }

    // The article forbids the customer's discount; an article booked along takes level 1 and no
    // customer discount.
    UhrStellen(2015, 4, 1);
    ArtikelPositionForm p;
    // With the article's ban on customer discount, a customer discount of 10 is dropped and only
    // the article's 5,00 remains.
    setze("UPDATE tblArtikel SET Kundenrabatverbot='1'");
    SetArtikelRecordAW(p, id, "3", "10.0", "Volle", "Rechnung");
    EXPECT_EQ(p.Rabatt, "5,00");
    setze("UPDATE tblArtikel SET Kundenrabatverbot='0'");
    // A booked-along article ignores level 3 and the customer discount. The flag is program-wide,
    // so it is reset before the next step.
    MyProg.Art_Mitabbuchen = 1;
    SetArtikelRecordAW(p, id, "3", "10.0", "Volle", "Rechnung");
    EXPECT_EQ(p.Preis, "10,00");
    EXPECT_EQ(p.Rabatt, "5,00");
    MyProg.Art_Mitabbuchen = 0;

    // A missing article returns 0 and leaves the form's previous price in place.
    EXPECT_EQ(SetArtikelRecordAW(p, 999, "1", "0", "Volle", "Rechnung"), 0);
    EXPECT_EQ(p.Preis, "10,00");
}

TEST_F(ArtikelPreisregel, BruttopreisWirdNettoUndBestellungNimmtLieferantendaten) {
    UhrStellen(2015, 4, 1);
    // A gross price of 11,90 at 19 % becomes the net 10,00 = 11,90 / 1,19.
    setze("UPDATE tblArtikel SET VK1='11.90',VK_MwSt='Inkl. MwSt. (Brutto)',MwSt='19.00'");
    ArtikelPositionForm p;
    SetArtikelRecordAW(p, id, "1", "0", "Volle", "Rechnung");
    EXPECT_EQ(p.Preis, "10,00");
    // The conversion uses the article's rate even for a customer without VAT.
    SetArtikelRecordAW(p, id, "1", "0", "Keine", "Rechnung");
    EXPECT_EQ(p.Preis, "10,00");

    // For an order the position takes the supplier's number and name, the order unit 12,00 as
    // quantity and the purchase price 4,00 as price.
    SetArtikelRecordAW(p, id, "1", "0", "Volle", "Bestellung");
    EXPECT_EQ(p.ArtikelNr, "L-77");
    EXPECT_EQ(p.Bezeichnung, "Creme Großgebinde");
    EXPECT_EQ(p.Menge, "12,00");
    EXPECT_EQ(p.Preis, "4,00");
    // A supplier's number of one character does not replace the article's.
    setze("UPDATE tblArtikel SET BestellNr='L',BestellBezeichnung=''");
    SetArtikelRecordAW(p, id, "1", "0", "Volle", "Bestellung");
    EXPECT_EQ(p.ArtikelNr, "C-1");
    EXPECT_EQ(p.Bezeichnung, "Creme");
}

TEST_F(ArtikelPreisregel, SucheNachEanUndNummer) {
    setze("UPDATE tblArtikel SET EANNr='4001234567890'");
    ArtikelPositionForm p;
    EXPECT_EQ(GetArtikeldurchEANNummer(p, "4001234567890", "1", "0", "Volle", "Rechnung"), 1);
    EXPECT_EQ(p.ID_A, std::to_string(id));
    // A quoted condition passed as EAN matches no article.
    EXPECT_EQ(GetArtikeldurchEANNummer(p, "x' OR '1'='1", "1", "0", "Volle", "Rechnung"), 0);
    // The number lookup ignores case: "c-1" finds C-1.
    EXPECT_EQ(GetArtikeldurchArtikelNummer(p, "c-1", "1", "0", "Volle", "Rechnung"), 1);
    EXPECT_EQ(GetArtikeldurchArtikelNummer(p, "C-2", "1", "0", "Volle", "Rechnung"), 0);
}

TEST_F(Artikel, PositionsartenSetzenSteuersatz) {
    struct Fall {
        const char *art;
        bool behalten;
        const char *satz;
        bool eingaben;
    };
    // Layout kinds and pass-through items get 0.00; Lohn and Fremdware get 19.00 even though the
    // form held 7.00; Material with behalten set keeps 7.00. Only the four layout kinds lock price
    // and quantity.
    const Fall faelle[] = {
        {"Text", false, "0.00", false},          {"Titel", false, "0.00", false},
        {"Zwischensumme", false, "0.00", false}, {"Seitenwechsel", false, "0.00", false},
        {"Lohn", false, "19.00", true},          {"Fremdware", false, "19.00", true},
        {"Material", true, "7.00", true},        {"Durchlaufender Posten", false, "0.00", true},
    };
    for (const auto &f : faelle) {
        ArtikelPositionForm p;
        p.Art = f.art;
        p.MwSt = "7.00";
        EnableEditFelderArtikel(p, f.behalten);
        EXPECT_EQ(p.MwSt, f.satz) << f.art;
        EXPECT_EQ(p.PreisUndMenge, f.eingaben) << f.art;
    }
}
