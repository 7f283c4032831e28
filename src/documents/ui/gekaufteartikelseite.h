// The page "Gekaufte Artikel" of the customer area: the articles of the shown address's invoices.
#pragma once

#include "base/listgrid.h"
#include "base/ui/modulseite.h"

namespace lumora {

class GekaufteArtikelSeite : public ModulSeite {
    Q_OBJECT
public:
    explicit GekaufteArtikelSeite(QWidget* parent = nullptr);
    void Gezeigt() override;
    QString HilfeThema() const override { return QStringLiteral("Kundenverwaltung"); }
    ListGrid& Liste() { return liste_; }

private:
    ListGrid liste_;
};

} // namespace lumora
