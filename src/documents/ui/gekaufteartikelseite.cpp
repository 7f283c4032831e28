/*
 * Shows the articles bought by the address whose number is in MyProg.Kundennr, and reloads the
 * list each time the page is shown. Printing and exporting go through callbacks set from outside.
 * Neither acts while its callback is empty, and printing also needs a customer number above zero.
 */
#include "documents/ui/gekaufteartikelseite.h"

#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "documents/vorgang.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora {

GekaufteArtikelSeite::GekaufteArtikelSeite(QWidget* parent) : ModulSeite(parent) {
    setObjectName(QStringLiteral("Gekaufte Artikel F5"));
    GekaufteArtikelListeAnlegen(liste_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ListenAnsicht(liste_, this));
    layout->addLayout(KnopfReihe(this,
                                 {{"Liste DRUCKEN", [this] { Drucken(); }},
                                  {"Liste EXPORTIEREN",
                                   [this] {
                                       // Unlike printing, export is called even when the customer
                                       // number reads as 0.
                                       if (exportieren)
                                           exportieren(AtoI(MyProg.Kundennr));
                                   }}},
                                 knoepfe_));
}

void GekaufteArtikelSeite::Drucken() {
    const int id_k = AtoI(MyProg.Kundennr);
    if (drucken && id_k > 0)
        drucken(this, id_k);
}

void GekaufteArtikelSeite::Gezeigt() { AddAllGekaufteArtikelInList(liste_, AtoI(MyProg.Kundennr)); }

} // namespace lumora
