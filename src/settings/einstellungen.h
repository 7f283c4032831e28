// The settings record of the whole program and its file "Optionen.dat".
#pragma once

#include <cstdint>
#include <string>

namespace lumora {

struct EINSTELLUNGEN {
    std::string id;
    std::string RE_Nummernkreis, AN_Nummernkreis, GU_Nummernkreis, AB_Nummernkreis, LI_Nummernkreis,
        BE_Nummernkreis, MA_Nummernkreis, BR_Nummernkreis;
    int Kennwortschutz = 0;
    std::string Kennwort;
    std::string SaveAsOrdner;
    std::uint32_t rgbCurrent = 0;
};

extern EINSTELLUNGEN Einstellungen;

// Loads the record from the file; returns 1 when it was read.
int OpenEinstellungFile(const std::string& datei);
// Writes the record into an existing file; returns 1 when it was written.
int SaveEinstellungFile(const std::string& datei);

} // namespace lumora
