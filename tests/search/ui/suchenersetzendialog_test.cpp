// The dialog "Suchen und Ersetzen" bound to the core: field list, warning answer, replacement.
#include "search/ui/suchenersetzendialog.h"

#include "data/datenbank.h"
#include "base/meldung.h"
#include "support/testumgebung.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace lumora {
namespace {

// The groups "Stamm" and "Stammkunde" make sure an exact replacement of "Stamm" touches row 1
// only.
class SuchenErsetzenDialogTest : public test::Umgebung {
  protected:
    void SetUp() override {
        test::Umgebung::SetUp();
        DatenbankOeffnen();
        ASSERT_EQ(ZEP_sqlite_exec(dBase, "INSERT INTO tblKunde (ID_K,Gruppe,Firma) VALUES "
                                         "(1,'Stamm','Müller'),(2,'Stammkunde','Meier');"),
                  0);
    }
    // Reads exactly the first two rows and so relies on the two seeded customers.
    std::string gruppen() {
        Ergebnis e;
        ZEP_sqlite_get_table(dBase, "SELECT Gruppe FROM tblKunde ORDER BY ID_K;", e);
        return e.Feld(1, 0) + "|" + e.Feld(2, 0);
    }
};

TEST_F(SuchenErsetzenDialogTest, WarnungEntscheidet) {
    SuchenErsetzenDialog dialog("tblKunde");
    EXPECT_EQ(dialog.windowTitle(), "Suchen und Ersetzen");
    EXPECT_EQ(dialog.tabelleAnzeige()->text(), "tblKunde");
    EXPECT_EQ(dialog.feld()->currentText(), "Gruppe");
    // The ten entries match SuchenErsetzenFelder("tblKunde"), and Gruppe, its first entry, is
    // preselected.
    EXPECT_EQ(dialog.feld()->count(), 10);
    dialog.show();
    dialog.suchen()->setText("Stamm");
    // The apostrophe in the replacement is stored verbatim, as the final read-back shows.
    dialog.ersetzen()->setText("Stamm'kunde");

    // "No" leaves everything as it was and the dialog open.
    Antworten({7});
    QTest::mouseClick(dialog.okKnopf(), Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].art, MB_JANEIN_VORSICHT);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(gruppen(), "Stamm|Stammkunde");

    Antworten({6});
    // Reply 6 replaces and accepts the dialog. "Stammkunde" in row 2 is untouched because only
    // whole fields equal to the term change.
    QTest::mouseClick(dialog.okKnopf(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(gruppen(), "Stamm'kunde|Stammkunde");
}

TEST_F(SuchenErsetzenDialogTest, ArtikelFelder) {
    SuchenErsetzenDialog dialog("tblArtikel");
    EXPECT_EQ(dialog.feld()->currentText(), "Nummer");
    EXPECT_EQ(dialog.feld()->count(), 8);
    Antworten({7});
    // OK() works without showing the dialog. The article warning closes without "Sie".
    dialog.OK();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("\n\nWollen trotzdem weitermachen?"), std::string::npos);
}

} // namespace
} // namespace lumora
