#include "shell/ui/module.h"

#include "shell/ui/hauptfenster.h"

namespace lumora {

void ModuleAnlegen(HauptFenster& fenster) {
    (void)fenster;
}

} // namespace lumora
