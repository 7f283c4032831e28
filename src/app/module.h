// Creates the module windows that exist and registers the menu commands they bring.
#pragma once

namespace lumora {

class HauptFenster;

// Called once after the main window is built: every module puts its window in place
// (HauptFenster::SeiteSetzen) and registers its menu commands (HauptFenster::BefehlRegistrieren).
void ModuleAnlegen(HauptFenster& fenster);

} // namespace lumora
