// The page "Gekaufte Artikel" of the customer area: the articles of the shown address's invoices.
#pragma once

#include "base/listgrid.h"
#include "base/ui/modulseite.h"

#include <functional>
#include <map>
#include <string>

class QPushButton;

namespace lumora {

class GekaufteArtikelSeite : public ModulSeite {
    Q_OBJECT
public:
    explicit GekaufteArtikelSeite(QWidget* parent = nullptr);
    void Gezeigt() override;
    QString HilfeThema() const override { return QStringLiteral("Kundenverwaltung"); }
    ListGrid& Liste() { return liste_; }
    QPushButton* Knopf(const std::string& text) const { return knoepfe_.at(text); }
    // "Liste EXPORTIEREN": the export of these articles, handed in by the module registry.
    std::function<void(int id_k)> exportieren;
    // "Liste DRUCKEN": the printout of the shown address's articles (set by the module registry).
    std::function<void(QWidget*, int id_k)> drucken;
    void Drucken();

private:
    ListGrid liste_;
    std::map<std::string, QPushButton*> knoepfe_;
};

} // namespace lumora
