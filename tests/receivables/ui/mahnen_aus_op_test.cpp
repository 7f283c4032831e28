// Dunning an overdue invoice from the open items as the studio does it: the row chosen, "MAHNEN",
// the letter on the address's dunning page, saved and printed to a PDF file whose text is read
// back with pdftotext.
#include "receivables/ui/mahnungsseite.h"
#include "receivables/ui/offenepostenseite.h"

#include "base/befehle.h"
#include "base/datum.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/oberflaeche.h"
#include "data/datenbank.h"
#include "printing/drucken.h"
#include "printing/mahndruck.h"
#include "printing/ui/druckausgabe.h"
#include "receivables/offeneposten.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>

#include <cstdlib>
#include <filesystem>

using namespace lumora;

namespace {

// Fixture with one address and one closed, wholly unpaid invoice dated 40 days back, so the
// open-items page lists exactly one row with a dunning level. The dunning-number settings make the
// first letter come out as the number checked below.
class MahnenAusOffenenPosten : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        Einstellungen.MA_Prefix = "MA";
        Einstellungen.MA_Nummernkreis = "0000";
        // The test expects "MA-0001" from prefix "MA", pattern "0000" and current counter "0".
        Einstellungen.MA_Aktuell = "0";
        DatenbankOeffnen();
        // Registers the dunning print before the test body starts a print job; TearDown ends that
        // job again.
        MahnungsDruckAnmelden();
        // The date is taken relative to today, so the invoice is 40 days old on whatever day the
        // test runs.
        const std::string datum = DatumText(PlusTageST(HeuteLokal(), -40));
        // Sort_Datum is derived from the same date so period filters see the row. Rest equals
        // Brutto with no payment, which keeps the invoice open. The address has an Anrede but no
        // Briefanrede, which the salutation check on the PDF relies on.
        test::Sql(Format("INSERT INTO tblKunde (ID_K,Art,Nummer,Anrede,Firma,FirmaZusatz,Strasse,PLZ,Ort) "
                                      "VALUES (1,'Kunde','10001','Frau','Jürgens','Maren','Mühlenstraße 4','24103',"
                                      "'Kiel');"
                                      "INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,Sort_Datum,Status,"
                                      "Zahlungsweise,Netto,Brutto,Zahlung,Rest,Rest_SKonto,KundenNr,Kunde) VALUES "
                                      "(7,1,'Rechnung','RE-0042','%s','%s','abgeschlossen','Rechnung','306.72',"
                                      "'365.00','0.00','365.00','0','10001','Jürgens');",
                                      datum.c_str(), SortDatum(datum).c_str()));
    }
    void TearDown() override {
        // The print job ends before the global dunning state is reset, so no later test inherits a
        // job or a pending letter in MyProg.
        DruckauftragBeenden();
        MyProg.Mahnung = tagSTATUS{};
        Umgebung::TearDown();
    }
};

TEST_F(MahnenAusOffenenPosten, UeberfaelligeRechnungMahnenUndAlsPdfDrucken) {
    OffenePostenSeite op;
    MahnungsSeite mahnungen;
    op.show();
    // Gezeigt() loads the list after show(); the row count below reads that loaded list.
    op.Gezeigt();
    // As the module registration connects them (the customer window shows the address first).
    op.mahnen = [&](int id_k, int id_r, const std::string&) {
        MyProg.Kundennr = Format("%i", id_k);
        mahnungen.show();
        mahnungen.Gezeigt();
        mahnungen.MahnungFuerRechnung(id_r);
    };
    ASSERT_EQ(op.Liste().Zeilen(), 1);
    EXPECT_EQ(op.Liste().Zelle(0, OP_MSTUFE), "2"); // 40 days: level 2 with 14/28/42
    op.Liste().AuswahlSetzen(0);
    // With a row selected, Mahnen() passes that row's address id, invoice id and number to the
    // mahnen hook.
    op.Mahnen();
    // front() is only streamed when the assertion fails, and then meldungen is not empty.
    ASSERT_TRUE(meldungen.empty()) << meldungen.front().text;
    // Reads a line edit or the current text of a combo box. Any other widget yields "<kein Feld>",
    // so a wrong field name fails the comparison visibly.
    auto feld = [&](const char* name) {
        QWidget* w = mahnungen.Feld(name);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return S(e->text());
        if (auto* c = qobject_cast<QComboBox*>(w))
            return S(c->currentText());
        return std::string("<kein Feld>");
    };
    EXPECT_EQ(feld("R_Nummer"), "RE-0042");
    EXPECT_EQ(feld("Nummer"), "MA-0001");
    EXPECT_EQ(feld("Betreff"), "2. Mahnung");
    ASSERT_TRUE(mahnungen.Befehl(CMD_SPEICHERN));
    ASSERT_TRUE(meldungen.empty()) << meldungen.front().text;
    // After saving, the letter is listed on the page for this address.
    ASSERT_EQ(mahnungen.Liste().Zeilen(), 1);

    const std::string pdf = (std::filesystem::current_path() / "mahnung.pdf").string();
    // Column 1 of the dunning list holds the letter's id, which the print is started with.
    ASSERT_TRUE(MahnungsDruckBeginnen(AtoI(std::string(mahnungen.Liste().Zelle(0, 1)))));
    // PrintPDF returns the path it wrote; it must equal the requested one.
    ASSERT_EQ(S(PrintPDF(U(pdf), nullptr)), pdf);
    QProcess p;
    // "-layout" keeps the page layout in the text, and "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", U(pdf), "-"});
    // Fails if pdftotext does not start or does not finish within 60 seconds.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The address has no salutation of its own: its title gives one.
    for (const char* soll :
         {"2. Mahnung", "MA-0001", "RE-0042", "365,00", "Mühlenstraße 4", "24103 Kiel", "Sehr geehrte Frau Jürgens,"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(soll))) << soll << "\n" << S(text);
    // A PNG at 60 dpi is written only when LUMORA_BILDER names a folder; the result of pdftoppm is
    // not checked.
    if (const char* ordner = std::getenv("LUMORA_BILDER"))
        QProcess::execute("pdftoppm", {"-png", "-r", "60", U(pdf), QString::fromUtf8(ordner) + "/mahnung_aus_op"});
}

} // namespace
