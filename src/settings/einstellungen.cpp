#include "settings/einstellungen.h"

namespace lumora {

EINSTELLUNGEN Einstellungen;

int OpenEinstellungFile(const std::string&) { return 0; }
int SaveEinstellungFile(const std::string&) { return 0; }

} // namespace lumora
