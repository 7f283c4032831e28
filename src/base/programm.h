// Process-wide program state: the keys of the records each module shows, the new/changed flags
// and list positions of every module, sort directions, country code and network operation.
#pragma once

#include <cstdint>
#include <string>

namespace lumora {

struct tagSTATUS {
    int New = 0;
    int Changed = 0;
};

struct tagTABELLENINFO {
    int Cursor = 0;
    int Total = 0;
};

struct tagUSER {
    std::string User;
    std::string Password;
    std::string Name;
    int OK = 0;
};

struct tagWerkstattff {
    std::string WA_Nr, Fehler, Monteur, Kennzeichen, Km_Stand, Fahrzeug, FahrzeugID, WerkstattID;
    int WA_Fortfuehren = 0;
};

struct MYPROG {
    std::string DB_Adresse;
    std::string Prog_Name;
    std::string dBase_Name;
    std::string Kundennr, Fahrzeugnr, Rechnungsnr, Werkstattnr, Artikelnr;
    tagUSER User;
    tagSTATUS Kunde, Fahrzeug, Artikel, Werkstatt, Rechnung, Kassenbuch, Mitarbeiter, Lagerbewegung, Mahnung,
        Briefe, Kontakte, Reparatur, Teilzahlung, Terminverwaltung, Gutschein, Behandlung;
    tagTABELLENINFO IKunde, IFahrzeug, IArtikel, IKundenkontakt, IFahrzeugreperatur, IWerkstatt, IRechnung,
        IKassenbuch, IMitarbeiter, IMahnung, IGutschein, IBehandlung;
    int gesperrt = 0;
    tagWerkstattff waff;
    int Art_Mitabbuchen = 0;
    std::string drkArt, drkGruppe, drkDatum;
    int drkKleineNull = 0;
    int drkGroesserNull = 0;
    int KundePreview = 0;
    int bTuev = 0, bAsu = 0, bInsp = 0, bGebd = 0;
    int KassePreview = 0;
    int Start = 0;
    int Datensicherung = 0;
    int SortKundenSpalte = 0;
    std::string MahnenFromOP;
    int OPELfromArtikel = 0;
    std::string LagerGesamtWert;
    int DruckBarkasse = 0;
    std::string AuswertungenUmsatz;
    std::string AuswertungenArt;
};

struct LISTENSORTIERUNG {
    int Kunde = 0, Fahrzeug = 1, Werkstatt = 1, Rechnung = 1, Mahnung = 1, Briefe = 1, Artikel = 0,
        Mitarbeiter = 1, Kassenbuch = 1;
};

// Row colours of the lists, 0x00BBGGRR.
struct Listenfarben {
    std::uint32_t crAllevonKunden = 0xF3FFFF;
    std::uint32_t crAlle = 0xFFFFFF;
    std::uint32_t crHeute = 0xF3FFFF;
    std::uint32_t crUnerledigt = 0xF0F0FF;
    std::uint32_t crGruppe = 0xF0F0C8;
    std::uint32_t crTXTFRB1 = 0;
    std::uint32_t crTXTFRB2 = 0;
};

extern MYPROG MyProg;
extern LISTENSORTIERUNG List_Sort;
extern Listenfarben Farben;
extern int iLand;
extern int ZEP_AG;
extern int FontGroesse;
extern const char* const FILEN;

constexpr const char* PROGRAMMNAME = "Lumora Office Warenwirtschaftssystem";
constexpr const char* PROGRAMMNAME_NETZ = "Lumora Office Warenwirtschaftssystem -Netzwerkversion-";

// The country code of the locale's territory: 43 and 41 stay, anything else gives 49.
int LandAusVorwahl(int vorwahl);

// The start-up state of InitApplication: sort directions, row colours, flags, caption by ZEP_AG.
void ProgrammZustandInitialisieren(int netzwerkbetrieb);

// Reads the installation's network-operation switch from "lumora.ini" in the data directory
// (a line "Netzwerkbetrieb=1"); a missing file means single workstation.
int NetzwerkbetriebLesen(const std::string& inidatei);

} // namespace lumora
