// The document page of the customer area ("Vorgangsverwaltung F3"): the shown address's
// documents and the tree over all documents, the header, payment, totals and footer text of the
// chosen document, and the commands that create, edit, continue, cancel, delete and move
// documents.
#pragma once

#include "base/befehle.h"
#include "base/listgrid.h"
#include "base/ui/datensatzseite.h"
#include "documents/ui/vorgangsdialoge.h"
#include "documents/vorgang.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace lumora {

class VorgangsSeite : public DatensatzSeite {
    Q_OBJECT
public:
    explicit VorgangsSeite(QWidget* parent = nullptr);
    void StatusZeigen() override {}
    QString HilfeThema() const override { return QStringLiteral("Rechnungsverwaltung"); }

    // The commands of the page's buttons.
    void NeuerVorgang() { Befehl(CMD_NEU); }
    void Bearbeiten();
    void Fortfuehren();
    void Stornieren();
    void RatenzahlungSetzen();
    void ZahlungEingeben();
    void Gewinn();
    void Gewicht();
    void Uebertragen();
    void Bondrucker();

    // The document with this key becomes the shown one.
    void VorgangZeigen(int id_r) { schluesselZeigen(id_r); }
    ListGrid& Baumliste() { return baumListe_; }
    QTreeWidget* Baum() const { return baum_; }
    QWidget* Feld(const std::string& name) const;
    QPushButton* Knopf(const std::string& text) const;
    const std::optional<Vorgang>& Gezeigter() const { return v_; }

    // Searches handed in by the module registration, and what happens after a document moved to
    // another address (the customer window shows that address).
    VorgangsSuchen suchen;
    std::function<void(int id_k)> kundeZeigen;
    // The receipt printer, handed in by the module registration (print and preview are the
    // record-window base's).
    std::function<void(QWidget*, int id_r)> bondrucker;
    // The payment dialog of the receivables, handed in by the module registration; true when a
    // payment was booked (the page then shows the document again).
    std::function<bool(QWidget*, int id_r)> zahlungEingeben;
    // Runs the editor; tests replace it to drive the dialog before it runs modally.
    std::function<void(VorgangsEditorDialog&)> editorAusfuehren;

private:
    std::string schluessel() const override;
    std::string datensatzBezeichnung() const override { return "dem Vorgang"; }
    void datensatzZeigen(int id_r) override;
    bool formNeu() override;
    int formSpeichern() override;
    QWidget* neuFokus() const override;
    bool datensatzLoeschen(int id_r) override { return VorgangLoeschen(id_r) == 1; }
    void zustandErgaenzen(const DatensatzBefehle& befehle) override;

    int kunde() const;
    bool editor(int modus, int id_k, int id_r);
    void neuLaden(int id_r);
    void baumGewaehlt();
    void bezahltUmschalten(bool an);

    std::optional<Vorgang> v_;
    ListGrid baumListe_;
    QTreeWidget* baum_ = nullptr;
    QCheckBox* bezahlt_ = nullptr;
    QCheckBox* skonto_ = nullptr;
    std::map<std::string, QWidget*> felder_;
    std::map<std::string, QPushButton*> knoepfe_;
};

} // namespace lumora
