// Inputs the module windows share: the drop-down that refills itself from stored values, and
// the bar of record commands above a module's list and form.
#pragma once

#include <QComboBox>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class QAction;
class QBoxLayout;

namespace lumora {

class ModulSeite;

// A drop-down that may accept typed text and, each time it opens, offers the fixed entries plus
// whatever the refill returns (e.g. the stored values of a column).
class AuswahlFeld : public QComboBox {
public:
    AuswahlFeld(std::vector<std::string> fest, std::function<std::vector<std::string>()> nachladen, bool editierbar,
                QWidget* parent);
    void showPopup() override;
    // Selects the matching entry; a value the list does not offer is shown as typed text (or, in
    // a fixed list, added so a stored value stays visible).
    void wertSetzen(const std::string& wert);
    void festSetzen(std::vector<std::string> fest);

private:
    void eintraegeSetzen(const std::vector<std::string>& dazu);
    std::vector<std::string> fest_;
    std::function<std::vector<std::string>()> nachladen_;
};

// Puts the bar of record commands (200 new ... 213 print) at the top of a module window; each
// button sends its command to seite->Befehl and carries the command's help text. Returns the
// buttons by command.
std::map<int, QAction*> DatensatzLeiste(ModulSeite* seite, QBoxLayout* layout, std::initializer_list<int> befehle);

} // namespace lumora
