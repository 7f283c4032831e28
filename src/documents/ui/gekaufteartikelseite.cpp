#include "documents/ui/gekaufteartikelseite.h"

#include "base/programm.h"
#include "base/textformen.h"
#include "base/ui/eingaben.h"
#include "base/ui/listenmodell.h"
#include "documents/vorgang.h"

#include <QVBoxLayout>

namespace lumora {

GekaufteArtikelSeite::GekaufteArtikelSeite(QWidget* parent) : ModulSeite(parent) {
    setObjectName(QStringLiteral("Gekaufte Artikel F5"));
    GekaufteArtikelListeAnlegen(liste_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ListenAnsicht(liste_, this));
    layout->addLayout(KnopfReihe(this,
                                 {{"Liste EXPORTIEREN",
                                   [this] {
                                       if (exportieren)
                                           exportieren(AtoI(MyProg.Kundennr));
                                   }}},
                                 knoepfe_));
}

void GekaufteArtikelSeite::Gezeigt() { AddAllGekaufteArtikelInList(liste_, AtoI(MyProg.Kundennr)); }

} // namespace lumora
