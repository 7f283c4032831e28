// The settings window's rules without its widgets: filling the form, the VAT check, the number
// forms, the mark and the save.
#include "settings/einstellungenform.h"
#include "settings/optionendatei.h"
#include "base/meldung.h"
#include "support/testumgebung.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumora {
namespace {

namespace fs = std::filesystem;

class EinstellungenFenster : public test::Umgebung {
  protected:
    // Writes a record as Optionen.dat; datei() decodes the file back, so tests can compare what
    // was actually stored.
    static void dateiMit(const EINSTELLUNGEN& e) {
        const std::string bytes = EinstellungenKodieren(e);
        std::ofstream("Optionen.dat", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static EINSTELLUNGEN datei() {
        std::ifstream in("Optionen.dat", std::ios::binary);
        return EinstellungenDekodieren(std::string(std::istreambuf_iterator<char>(in), {}));
    }
};

TEST_F(EinstellungenFenster, FormZeigtDieDateiMitDezimalkomma) {
    EINSTELLUNGEN e = EinstellungenStandard();
    e.Firma = "Haut & Seele";
    e.MwSt1 = "19.00";
    e.Verzinsen_pro = "5.12";
    e.Mahngebueren2 = "2.50";
    e.KG3_VK2 = "1.35";
    dateiMit(e);
    Einstellungen.Firma = "Im Speicher geändert";

    EinstellungenForm form;
    // SetEinstellungen reloads the file and returns 1, so the change made in memory is replaced by
    // the file's Firma.
    EXPECT_EQ(SetEinstellungen(form), 1);
    EXPECT_EQ(Einstellungen.Firma, "Haut & Seele");
    EXPECT_EQ(form.Firma, "Haut & Seele");
    // The form shows numbers with a decimal comma: "19.00" becomes "19,00".
    EXPECT_EQ(form.MwSt1, "19,00");
    EXPECT_EQ(form.Verzinsen_pro, "5,12");
    EXPECT_EQ(form.Mahngebueren2, "2,50");
    EXPECT_EQ(form.KG3_VK2, "1,35");
    EXPECT_EQ(form.RE_Prefix, "RE");
}

TEST_F(EinstellungenFenster, OhneDateiZeigtDieFormStandardwerte) {
    EinstellungenForm form;
    // Without a file it returns 0, shows the standard values and creates no file.
    EXPECT_EQ(SetEinstellungen(form), 0);
    EXPECT_EQ(form.Firma, EinstellungenStandard().Firma);
    EXPECT_EQ(form.MwSt2, "7,00");
    EXPECT_EQ(form.RE_Formular, "Rechnungsformular1_1");
    EXPECT_FALSE(fs::exists("Optionen.dat"));

    // Saving the untouched form creates the file holding exactly the standard record.
    ASSERT_EQ(GetEinstellungen(form), 1);
    ASSERT_TRUE(fs::exists("Optionen.dat"));
    EXPECT_EQ(datei(), EinstellungenStandard());
}

TEST_F(EinstellungenFenster, GleicheMwStSaetzeWerdenAbgelehnt) {
    const struct {
        const char *s1, *s2, *s3;
        bool gespeichert;
    } faelle[] = {
        {"19,00", "7,00", "19", false}, {"19", "19,0", "7", false}, {"0", "7", "0,00", false},
        {"", "7", "", false},           {"19", "7", "0", true},     {"19,5", "19,4", "0", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.s1) + " / " + fall.s2 + " / " + fall.s3);
        // Each case starts without a file and without earlier messages, so the file check and the
        // message count only reflect this case.
        fs::remove("Optionen.dat");
        meldungen.clear();
        EinstellungenForm form;
        SetEinstellungen(form);
        form.MwSt1 = fall.s1;
        form.MwSt2 = fall.s2;
        form.MwSt3 = fall.s3;
        // A refused save returns 0, writes no file and shows one error box.
        EXPECT_EQ(GetEinstellungen(form), fall.gespeichert ? 1 : 0);
        EXPECT_EQ(fs::exists("Optionen.dat"), fall.gespeichert);
        if (fall.gespeichert) {
            EXPECT_TRUE(meldungen.empty());
        } else {
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen[0].text,
                      "Die drei MwSt.-Sätze müssen unterschiedlich sein!\nDeswegen können die "
                      "Einstellungen nicht gespeichert werden.");
            EXPECT_EQ(meldungen[0].art, MB_FEHLER);
        }
    }
}

TEST_F(EinstellungenFenster, SpeichernSchreibtZahlenMitZweiStellenUndDieKennung) {
    EINSTELLUNGEN e = EinstellungenStandard();
    e.id = "ZEP";
    e.RE_Aktuell = "41";
    e.Kennwort = "$argon2id$gespeichert";
    dateiMit(e);

    EinstellungenForm form;
    ASSERT_EQ(SetEinstellungen(form), 1);
    form.MwSt1 = "19";
    form.MwSt2 = "7";
    form.MwSt3 = "0";
    form.Verzinsen_pro = "8,5";
    form.Mahngebueren3 = "15";
    form.KG1_VK1 = "2,5";
    form.KG4_VK3 = "";
    form.Firma = "Studio Bellezza";
    form.Kennwortschutz = 1;
    form.FZ_Ausrichtung = FZ_RECHTS;
    form.RE_Formular = "Rechnungsformular3_2";
    form.Fusszeilentext2 = "Sparkasse · IBAN DE12 3456";
    ASSERT_EQ(GetEinstellungen(form), 1);

    // Both the record in memory and the decoded file must hold the same normalized values.
    for (const EINSTELLUNGEN& s : {Einstellungen, datei()}) {
        // The stored id "ZEP" is written back as "ZEP-ATM40".
        EXPECT_EQ(s.id, "ZEP-ATM40");
        EXPECT_EQ(s.MwSt1, "19.00");
        EXPECT_EQ(s.MwSt2, "7.00");
        EXPECT_EQ(s.MwSt3, "0.00");
        // Numbers are stored with two decimals and a point: "8,5" becomes "8.50", "15" becomes
        // "15.00" and an empty field becomes "0.00".
        EXPECT_EQ(s.Verzinsen_pro, "8.50");
        EXPECT_EQ(s.Mahngebueren3, "15.00");
        EXPECT_EQ(s.KG1_VK1, "2.50");
        EXPECT_EQ(s.KG4_VK3, "0.00");
        EXPECT_EQ(s.Firma, "Studio Bellezza");
        EXPECT_EQ(s.Kennwortschutz, 1);
        EXPECT_EQ(s.FZ_Ausrichtung, FZ_RECHTS);
        EXPECT_EQ(s.RE_Formular, "Rechnungsformular3_2");
        EXPECT_EQ(s.Fusszeilentext2, "Sparkasse · IBAN DE12 3456");
        // Fields the window does not show keep their values.
        EXPECT_EQ(s.RE_Aktuell, "41");
        EXPECT_EQ(s.Kennwort, "$argon2id$gespeichert");
    }
}

TEST_F(EinstellungenFenster, AbbrechenBehaeltDenInhaltDerDatei) {
    dateiMit(EinstellungenStandard());
    EinstellungenForm form;
    SetEinstellungen(form);
    form.Firma = "Nie gespeichert";
    // Closing without saving: nothing to call; the record is what the window loaded.
    EXPECT_EQ(Einstellungen, EinstellungenStandard());
    EXPECT_EQ(datei().Firma, EinstellungenStandard().Firma);
}

TEST_F(EinstellungenFenster, NichtGespeichertMeldetFehlerUndLaesstDenSatz) {
    fs::create_directory("Optionen.dat");
    EinstellungenForm form;
    SetEinstellungen(form);
    const EINSTELLUNGEN vorher = Einstellungen;
    form.Firma = "Neu";
    // The directory at the file's path makes saving fail. The message uses
    // EINSTELLUNGEN_NICHT_GESPEICHERT, and the form values are not taken into the record.
    EXPECT_EQ(GetEinstellungen(form), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, EINSTELLUNGEN_NICHT_GESPEICHERT);
    EXPECT_EQ(Einstellungen, vorher);
}

TEST(EinstellungenAuswahl, FormulareJeArt) {
    EXPECT_EQ(FormularAuswahl("RE_Formular").size(), 6u);
    EXPECT_EQ(FormularAuswahl("LI_Formular").front(), "Rechnungsformular1_1");
    EXPECT_EQ(FormularAuswahl("MA_Formular"),
              (std::vector<std::string>{"Mahnungsformular1_1", "Mahnungsformular2_1"}));
    EXPECT_EQ(FormularAuswahl("BR_Formular").front(), "Gutscheinformular1_1");
    // The prefix list begins with the prefix passed in, followed by three fixed entries.
    EXPECT_EQ(PrefixAuswahl("RE"), (std::vector<std::string>{"RE", "Jahr(4)", "Jahr(2)", "JahrMo"}));
    EXPECT_EQ(Zahlungsweisen().front(), "Bar");
    EXPECT_EQ(DruckSchriften().size(), 10u);
}

// The article page saved alone before its prices are recalculated: the surcharges typed there
// reach the file; what other pages show unsaved does not.
TEST_F(EinstellungenFenster, ArtikelseiteAllein) {
    EINSTELLUNGEN e = EinstellungenStandard();
    e.Firma = "Haut & Seele";
    e.KG2_VK1 = "10.00";
    dateiMit(e);
    EinstellungenForm form;
    SetEinstellungen(form);
    form.Firma = "Nur getippt";
    form.KG2_VK1 = "50";
    form.KG4_VK3 = "12,5";
    // Only the article surcharges are taken and normalized: "50" becomes "50.00" and "12,5"
    // becomes "12.50". Firma keeps the file's value, while the record in memory gets the new
    // surcharge too.
    EXPECT_EQ(GetEinstellungenArtikel(form), 1);
    const EINSTELLUNGEN gespeichert = datei();
    EXPECT_EQ(gespeichert.KG2_VK1, "50.00");
    EXPECT_EQ(gespeichert.KG4_VK3, "12.50");
    EXPECT_EQ(gespeichert.Firma, "Haut & Seele");
    EXPECT_EQ(Einstellungen.KG2_VK1, "50.00");
}

} // namespace
} // namespace lumora
