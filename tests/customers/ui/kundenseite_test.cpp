#include "customers/ui/kundenseite.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "shell/programm.h"
#include "shell/textformen.h"
#include "shell/ui/listenmodell.h"
#include "support/testumgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace lumora;

class KundenFenster : public test::Umgebung {
protected:
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        Einstellungen.Kunde_Nummernkreis = "00000";
        Einstellungen.Kunde_Aktuell = "0";
        seite = new KundenSeite;
        seite->resize(1300, 800);
        seite->show();
        seite->Laden();
    }
    void TearDown() override {
        delete seite;
        Umgebung::TearDown();
    }
    // Types like a user, umlauts included (QTest's key clicks know only ASCII).
    void tippen(const char* feld, const QString& text) {
        QWidget* w = seite->Eingabe(feld);
        ASSERT_NE(w, nullptr) << feld;
        QLineEdit* e = qobject_cast<QComboBox*>(w) ? qobject_cast<QComboBox*>(w)->lineEdit() : qobject_cast<QLineEdit*>(w);
        e->selectAll();
        for (QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &druck);
        }
    }
    QString text(const char* feld) {
        QWidget* w = seite->Eingabe(feld);
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        return qobject_cast<QLineEdit*>(w)->text();
    }
    KundenSeite* seite = nullptr;
};

TEST_F(KundenFenster, NeuerKundeSpeichernNavigierenLoeschen) {
    EXPECT_FALSE(seite->Eingabe("Firma")->isEnabled());
    for (const char* name : {"Berger", "Albers", "Czerny"}) {
        seite->Befehl(200);
        EXPECT_EQ(MyProg.Kunde.New, 1);
        tippen("Firma", QString::fromUtf8(name));
        tippen("Strasse", "Lindenweg 3");
        tippen("Rabatt", "5,5");
        seite->Befehl(202);
        EXPECT_EQ(MyProg.Kunde.New, 0) << name;
    }
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(seite->Alle().Zeilen(), 3);
    EXPECT_EQ(seite->Alle().Zelle(2, 2), "00003");
    EXPECT_EQ(seite->Alle().Zelle(2, 5), "Czerny");
    EXPECT_EQ(text("Rabatt"), "5,5");
    EXPECT_EQ(text("Nummer"), "00003");
    EXPECT_EQ(MyProg.IKunde.Cursor, 3);

    seite->Befehl(207);
    EXPECT_EQ(text("Firma"), "Berger");
    seite->Befehl(209);
    EXPECT_EQ(text("Firma"), "Albers");
    seite->Befehl(210);
    EXPECT_EQ(text("Firma"), "Czerny");

    // An edit makes the record changed; the lists are locked until save or cancel.
    tippen("Ort", "Hamburg");
    EXPECT_EQ(MyProg.Kunde.Changed, 1);
    seite->Befehl(207);
    EXPECT_EQ(text("Firma"), "Czerny");
    seite->Befehl(204);
    EXPECT_EQ(MyProg.Kunde.Changed, 0);
    EXPECT_EQ(text("Ort"), "");

    Antworten({6});
    seite->Befehl(206);
    EXPECT_EQ(seite->Alle().Zeilen(), 2);
    EXPECT_EQ(text("Firma"), "Albers");
}

TEST_F(KundenFenster, ArtWechselSchlaegtNummerVor) {
    Einstellungen.Lieferant_Nummernkreis = "000";
    Einstellungen.Lieferant_Aktuell = "9";
    SaveEinstellungFile("Optionen.dat");
    seite->Befehl(200);
    auto* art = qobject_cast<QComboBox*>(seite->Eingabe("Art"));
    art->setCurrentIndex(1);
    emit art->activated(1);
    EXPECT_EQ(text("Nummer"), "010");
}

TEST_F(KundenFenster, BildschirmfotoMitDaten) {
    const char* namen[][4] = {{"Frau", "Berger", "Anna", "Hamburg"},
                              {"Herr", "Schmidt", "Jonas", "Köln"},
                              {"Firma", "Beauty Supply", "GmbH", "München"}};
    for (auto& n : namen) {
        seite->Befehl(200);
        tippen("Anrede", QString::fromUtf8(n[0]));
        tippen("Firma", QString::fromUtf8(n[1]));
        tippen("FirmaZusatz", QString::fromUtf8(n[2]));
        tippen("Ort", QString::fromUtf8(n[3]));
        tippen("PLZ", "20095");
        tippen("Strasse", "Alsterweg 12");
        seite->Befehl(202);
    }
    seite->grab().save("/tmp/kundenfenster.png");
    EXPECT_EQ(seite->Alle().Zeilen(), 3);
}
