// The document page and the editor driven like a user: a quote continued into order
// confirmation, delivery note and invoice, edited, cancelled and deleted.
#include "documents/ui/vorgangsseite.h"

#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/listenmodell.h"
#include "base/ui/oberflaeche.h"
#include "data/datenbank.h"
#include "data/sqlfunktionen.h"
#include "settings/nummernkreise.h"
#include "settings/einstellungen.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>

using namespace lumora;

namespace {

class VorgangsFenster : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        Einstellungen = EinstellungenStandard();
        Einstellungen.Zahlungsweise = "Rechnung";
        // The number width at save comes from the settings' templates, as at program start.
        NummernkreiseSetzen([](const std::string& kurz) {
            const auto kreis = VorgangsKreis(kurz);
            return kreis ? *NummernkreisVon(*kreis).vorlage : std::string();
        });
        DatenbankOeffnen();
        UhrStellen(2026, 12, 12);
        // Inserts one customer and one stock article with 20 in stock and the EAN that scannen
        // types. MyProg.Kundennr then points the program state at that customer before the page is
        // built.
        test::Sql("INSERT INTO tblKunde (ID_K,Art,Nummer,Anrede,Firma,Strasse,PLZ,Ort,MwSt,VK,Rabatt) "
                               "VALUES (1,'Kunde','10001','Frau','Jürgens','Mühlenstraße 4','24103','Kiel','Volle','1','0');");
        test::Sql("INSERT INTO tblArtikel (ID_A,Nummer,EANNr,Art,Bezeichnung,Einheit,Lagerartikel,MwSt,VK1,"
                               "EK,Bestand,Verkauft,VK_MwSt) VALUES (1,'PF-100','4006381333931','Material',"
                               "'Gesichtscreme Rosé 50 ml','St','1','19.00','24.90','11.00','20','0',"
                               "'zuzügl. MwSt. (Netto)');");
        MyProg.Kundennr = "1";
        seite = new VorgangsSeite;
        seite->resize(1300, 820);
        seite->show();
        seite->Gezeigt();
    }
    void TearDown() override {
        // The page is deleted first; then MyProg.Rechnung is reset to a default tagSTATUS so the
        // next test does not inherit the last document's status.
        delete seite;
        MyProg.Rechnung = tagSTATUS{};
        Umgebung::TearDown();
    }
    static void waehlen(VorgangsEditorDialog& d, const char* feld, const char* wert) {
        // An ASSERT in a void helper only leaves the helper. After a missing field or unknown
        // entry the test goes on with the failure recorded.
        auto* box = qobject_cast<QComboBox*>(d.Feld(feld));
        ASSERT_NE(box, nullptr) << feld;
        const int i = box->findText(QString::fromUtf8(wert));
        ASSERT_GE(i, 0) << wert;
        box->setCurrentIndex(i);
    }
    static void tippen(QWidget* w, const char* text) {
        // Only sets the text. No editingFinished is emitted, so handlers bound to that signal do
        // not run, unlike the explicit emit in
        // ArtikelnummerFuelltDiePositionUndTabFolgtDerLesereihenfolge.
        auto* e = qobject_cast<QLineEdit*>(w);
        ASSERT_NE(e, nullptr);
        e->setText(QString::fromUtf8(text));
    }
    // Scans the article's EAN into the editor with the quantity.
    static void scannen(VorgangsEditorDialog& d, const char* menge) {
        // The editor hands the barcode dialog to dialogOeffnen. The hook checks the default
        // quantity 1,00, enters EAN and quantity, confirms, and expects the EAN field cleared
        // afterwards.
        d.dialogOeffnen = [menge](QDialog* dlg) {
            auto* b = qobject_cast<BarcodeDialog*>(dlg);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Menge()->text(), "1,00");
            b->Ean()->setText("4006381333931");
            b->Menge()->setText(QString::fromUtf8(menge));
            b->Bestaetigen();
            EXPECT_TRUE(b->Ean()->text().isEmpty());
        };
        d.Barcode();
    }
    std::string feld(const char* name) {
        // Reads a page field as text, whether it is a line edit, a combo box or otherwise a plain
        // text edit.
        QWidget* w = seite->Feld(name);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return S(e->text());
        if (auto* c = qobject_cast<QComboBox*>(w))
            return S(c->currentText());
        return S(qobject_cast<QPlainTextEdit*>(w)->toPlainText());
    }
    std::string bestand() {
        Ergebnis e;
        // %g prints whole numbers without decimals, so 20 in stock and 0 sold read '20/0'.
        ZEP_sqlite_get_table(dBase, "SELECT printf('%g/%g',Bestand,Verkauft) FROM tblArtikel WHERE ID_A==1;", e);
        return std::string(e.Feld(1, 0));
    }
    VorgangsSeite* seite = nullptr;
};

TEST_F(VorgangsFenster, AngebotBisRechnungStornoUndLoeschen) {
    // A new quote with two lines: one scanned, one typed by hand.
    seite->editorAusfuehren = [&](VorgangsEditorDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Einen neuen Vorgang erstellen");
        waehlen(d, "Art", "Angebot");
        // The suggested number has five digits here, from the default settings' template through
        // the callback installed in SetUp.
        EXPECT_EQ(S(qobject_cast<QLineEdit*>(d.Feld("Nummer"))->text()), "AN-00001");
        EXPECT_NE(S(qobject_cast<QPlainTextEdit*>(d.Feld("Fusstext"))->toPlainText()).find("11.01.2027"),
                  std::string::npos); // {R_DATUM+30} of 12.12.2026 replaced
        scannen(d, "2,00");
        ASSERT_EQ(d.Positionen().Zeilen(), 1);
        // Column 8 is the line net: 2 x 24,90 = 49,80.
        EXPECT_EQ(d.Positionen().Zelle(0, 8), "49,80");
        tippen(d.Feld("P_Bezeichnung"), "Beratung Hautanalyse");
        waehlen(d, "P_Art", "Lohn");
        tippen(d.Feld("P_Menge"), "1");
        tippen(d.Feld("P_Preis"), "35,00");
        d.Uebernehmen();
        ASSERT_EQ(d.Positionen().Zeilen(), 2);
        EXPECT_EQ(S(qobject_cast<QLineEdit*>(d.Feld("S_Netto"))->text()), "84,80");
        // Both lines are at 19 %: 49,80 + 35,00 = 84,80 net, and x 1,19 = 100,912, shown as
        // 100,91.
        EXPECT_EQ(S(qobject_cast<QLineEdit*>(d.Feld("S_Brutto"))->text()), "100,91");
        d.Speichern();

    };
    seite->NeuerVorgang();
    // The streamed meldungen[0] is evaluated only when the assertion fails, that is, when a
    // message exists.
    ASSERT_TRUE(meldungen.empty()) << meldungen[0].text;
    ASSERT_EQ(seite->Liste().Zeilen(), 1);
    EXPECT_EQ(feld("Nummer"), "AN-00001");
    EXPECT_EQ(feld("Brutto"), "100,91");
    EXPECT_EQ(bestand(), "20/0"); // a quote books no stock

    // Continued: each step preselects the usual next kind and keeps the positions.
    for (const char* folge : {"Auftragsbestätigung", "Lieferschein", "Rechnung"}) {
        // Each Fortfuehren continues the document shown on the page, which is the one just saved.
        // The chain runs from quote to order confirmation, delivery note and invoice.
        seite->editorAusfuehren = [&](VorgangsEditorDialog& d) {
            EXPECT_EQ(S(qobject_cast<QComboBox*>(d.Feld("Art"))->currentText()), folge);
            EXPECT_EQ(d.Positionen().Zeilen(), 2);
            d.Speichern();

        };
        seite->Fortfuehren();
        ASSERT_TRUE(meldungen.empty()) << meldungen[0].text;
        EXPECT_EQ(feld("Art"), folge);
        EXPECT_EQ(feld("Brutto"), "100,91");
    }
    // Continuing keeps every earlier document, so four rows stand and the page shows the invoice.
    ASSERT_EQ(seite->Liste().Zeilen(), 4);
    EXPECT_EQ(feld("Nummer"), "RE-00001");
    EXPECT_EQ(bestand(), "18/2"); // only the invoice took the goods

    // Edited and saved unchanged: stock stays where it was.
    seite->editorAusfuehren = [&](VorgangsEditorDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Vorgang bearbeiten");
        d.Speichern();

    };
    // Bearbeiten opens the editor on the shown invoice. With its positions unchanged, the stock
    // does not move.
    seite->Bearbeiten();
    EXPECT_EQ(bestand(), "18/2");

    // Cancelled: the invoice stays as STORNO-RE and gives the goods back.
    Antworten({IDJA});
    // Antworten queues the answer to the confirmation question that Stornieren asks.
    seite->Stornieren();
    EXPECT_EQ(feld("Art"), "STORNO-RE");
    EXPECT_EQ(feld("Status"), "abgeschlossen");
    EXPECT_EQ(bestand(), "20/0");
    // ... and cannot be deleted.
    meldungen.clear();
    // Deleting the cancellation yields exactly one message and removes no row.
    seite->Befehl(CMD_LOESCHEN);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(seite->Liste().Zeilen(), 4);

    // The quote (the last row, oldest first from the bottom) may be deleted after the question.
    seite->Befehl(CMD_LETZTER);
    EXPECT_EQ(feld("Art"), "Angebot");
    meldungen.clear();
    Antworten({IDJA});
    // The single message is the question itself. With the queued yes, the row goes and three
    // remain.
    seite->Befehl(CMD_LOESCHEN);
    EXPECT_EQ(seite->Liste().Zeilen(), 3);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("löschen"), std::string::npos);
}

TEST_F(VorgangsFenster, EditorFragtVorDemVerwerfenUndPrueftPositionen) {
    seite->editorAusfuehren = [&](VorgangsEditorDialog& d) {
        // Taking an empty form is refused; deleting without a selection explains itself.
        d.Uebernehmen();
        d.Loeschen();
        EXPECT_EQ(meldungen.size(), 2u);
        tippen(d.Feld("P_Bezeichnung"), "Wimpern färben");
        tippen(d.Feld("P_Preis"), "15");
        d.Uebernehmen();
        EXPECT_EQ(d.Positionen().Zeilen(), 1);
        // A no keeps the dialog's result at 0. After the yes no document is saved, and the discard
        // question is the last message recorded.
        Antworten({IDNEIN});
        d.reject();
        EXPECT_EQ(d.result(), 0);
        Antworten({IDJA});
        d.reject();

    };
    seite->NeuerVorgang();
    EXPECT_EQ(meldungen.back().text, "Wollen Sie die Änderungen verwerfen?");
    EXPECT_EQ(seite->Liste().Zeilen(), 0);
}

TEST_F(VorgangsFenster, ArtikelnummerFuelltDiePositionUndTabFolgtDerLesereihenfolge) {
    seite->editorAusfuehren = [&](VorgangsEditorDialog& d) {
        auto* nummer = qobject_cast<QLineEdit*>(d.Feld("P_ArtikelNr"));
        // setText alone starts no lookup; the explicit editingFinished fills description, price
        // and quantity from the article.
        nummer->setText("PF-100");
        emit nummer->editingFinished();
        EXPECT_EQ(S(qobject_cast<QLineEdit*>(d.Feld("P_Bezeichnung"))->text()), "Gesichtscreme Rosé 50 ml");
        EXPECT_EQ(S(qobject_cast<QLineEdit*>(d.Feld("P_Preis"))->text()), "24,90");
        // The article has no quantity per sale: one is sold.
        EXPECT_EQ(S(qobject_cast<QLineEdit*>(d.Feld("P_Menge"))->text()), "1");
        // A free position with a description keeps what was typed.
        d.Uebernehmen();
        // tippen emits no editingFinished, so the typed number starts no lookup and the typed
        // description stays. The looked-up line shows '1' in column 1, while the free line shows
        // nothing.
        tippen(d.Feld("P_ArtikelNr"), "PF-100");
        tippen(d.Feld("P_Bezeichnung"), "Probe Rosé");
        d.Uebernehmen();
        ASSERT_EQ(d.Positionen().Zeilen(), 2);
        EXPECT_EQ(d.Positionen().Zelle(0, 1), "1");
        EXPECT_EQ(d.Positionen().Zelle(1, 1), "");
        EXPECT_EQ(d.Positionen().Zelle(1, 4), "Probe Rosé");
        // Tab runs through the position form as it reads.
        const char* reihe[] = {"P_Art", "P_ArtikelNr", "P_Bezeichnung", "P_Menge", "P_Einheit", "P_Preis",
                               "P_Rabatt", "P_MwSt", "P_EK"};
        // Walks the focus chain from each field, skipping widgets without Tab focus and those
        // inside the previous field. It accepts the expected field, its focus proxy or a direct
        // child of it.
        for (std::size_t i = 1; i < std::size(reihe); ++i) {
            QWidget* vorher = d.Feld(reihe[i - 1]);
            QWidget* naechstes = vorher->nextInFocusChain();
            // The inner line edit of an editable drop-down belongs to it.
            while (naechstes && (!(naechstes->focusPolicy() & Qt::TabFocus) || vorher->isAncestorOf(naechstes)))
                naechstes = naechstes->nextInFocusChain();
            QWidget* soll = d.Feld(reihe[i]);
            EXPECT_TRUE(naechstes == soll || naechstes == soll->focusProxy() || naechstes->parentWidget() == soll)
                << reihe[i - 1] << " -> " << reihe[i];
        }
        Antworten({IDJA});
        d.reject();
    };
    seite->NeuerVorgang();
}

TEST_F(VorgangsFenster, BaumZeigtOffeneVorgaengeUndBildschirmfoto) {
    seite->editorAusfuehren = [&](VorgangsEditorDialog& d) {
        // No kind is chosen in the editor, and the saved document is later found under 'Rechnung'
        // in the open documents branch.
        scannen(d, "1,00");
        tippen(d.Feld("Bezeichnung"), "Pflegeset Winter");
        d.Speichern();

    };
    seite->NeuerVorgang();
    ASSERT_TRUE(meldungen.empty()) << meldungen[0].text;
    QTreeWidget* baum = seite->Baum();
    QTreeWidgetItem* offen = baum->findItems(QStringLiteral("OFFENE VORGÄNGE"), Qt::MatchExactly).value(0);
    ASSERT_NE(offen, nullptr);
    QTreeWidgetItem* rechnungen = nullptr;
    for (int i = 0; i < offen->childCount(); ++i)
        if (offen->child(i)->text(0) == "Rechnung")
            rechnungen = offen->child(i);
    ASSERT_NE(rechnungen, nullptr);
    baum->setCurrentItem(rechnungen);
    // setCurrentItem does not emit itemClicked, so the click is emitted by hand to fill the tree's
    // list.
    emit baum->itemClicked(rechnungen, 0);
    ASSERT_EQ(seite->Baumliste().Zeilen(), 1);
    // Column 5 of that list holds the document's description.
    EXPECT_EQ(seite->Baumliste().Zelle(0, 5), "Pflegeset Winter");

    // Screenshots are written only when LUMORA_BILDER names a folder. processEvents lets the
    // widgets paint before grab, and the editor is opened on the saved document through
    // MyProg.Rechnungsnr.
    if (const char* ordner = std::getenv("LUMORA_BILDER")) {
        QApplication::processEvents();
        seite->grab().save(QStringLiteral("%1/vorgangsseite.png").arg(QString::fromUtf8(ordner)));
        VorgangsEditorDialog d(seite->suchen, seite);
        ASSERT_TRUE(d.Oeffnen(VORGANG_BEARBEITEN, 1, AtoI(MyProg.Rechnungsnr)));
        d.show();
        QApplication::processEvents();
        d.grab().save(QStringLiteral("%1/vorgangseditor.png").arg(QString::fromUtf8(ordner)));
    }
}

} // namespace
