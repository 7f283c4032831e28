// The print job: the shared job record `drucken`, starting and ending a job, the page routines
// by print kind, the form chosen by the settings, and the conversions every layout uses
// (millimetre settings to page units, the settings' fonts to page fonts).
#pragma once

#include "printing/canvas.h"
#include "settings/einstellungen.h"

#include <array>
#include <functional>
#include <string>

namespace lumora {

struct DRUCKEN {
    int KundenID = -1;
    int FahrzeugID = -1;
    int VorgangID = -1;
    int AuftragID = -1;
    int MahnungID = -1;
    int GutscheinID = -1;
    std::string Vorgangart;
    int SeiteCur = 0;
    int SeiteTotal = 0;
    std::array<int, 4096> SeitenPosAnfang{};
    std::string Kundennummer;
    int SeitenZahlberechnet = 0;
    int iWasDrucken = -1;
    int ZeilenHoehe = -1;
    // The pages go to a PDF file: the letterhead is drawn also when it is left off on paper.
    bool Pdf = false;
};
extern DRUCKEN drucken;

// Print kinds.
constexpr int DRUCK_KUNDENLISTE = 0, DRUCK_OFFENE_POSTEN = 4, DRUCK_ARTIKELLISTE = 5, DRUCK_VORGANG = 7,
              DRUCK_MAHNUNG = 9, DRUCK_GUTSCHEIN = 10, DRUCK_AUSWERTUNG = 12, DRUCK_LAGERLISTE = 14,
              DRUCK_KASSENBUCH = 15, DRUCK_INVENTUR = 17, DRUCK_TAGESABSCHLUSS = 19, DRUCK_ETIKETTEN = 21,
              DRUCK_GEKAUFTE_ARTIKEL = 22, DRUCK_TERMINE = 23;

// Starts a job: the paging state reset, the first list row 1, the kind and its record.
void DruckauftragBeginnen(int art, int kundenId, int vorgangId, const std::string& vorgangsart);
// Ends the job: everything back to "no job".
void DruckauftragBeenden();

// A document job for the document window: false (nothing started) without a customer and a
// document.
bool VorgangsDruckBeginnen(int kundenId, int vorgangId, const std::string& vorgangsart);
// The same for a stored document: its address and kind as stored.
bool VorgangsDruckBeginnen(int vorgangId);

// The page routine of a print kind; kinds whose routine is not registered paint nothing.
using Seitenroutine = std::function<int(Canvas&, Rechteck)>;
void SeitenroutineSetzen(int art, Seitenroutine routine);
// Paints page drucken.SeiteCur of the current job; returns what the routine returned, 0 when the
// kind has none.
int SeiteMalen(Canvas& canvas, Rechteck rc);
// Whether the status text "Seite %i von %i Seite(n)" follows a painted page of this kind.
bool SeitenzahlAnzeigen(int art);
std::string SeitenStatusText();

// The page rectangle the layouts work in: left = LAbstandvonRand ×5, top 0, right 1050,
// bottom 1485.
Rechteck DokumentSeite();
// A millimetre setting in page units (value × 10 × 3 / 6 in integers, so × 5).
int MM(const std::string& millimeter);
// A settings font as a page font; its colour from the font dialog's record.
Schrift SchriftAus(const LOGFONTA& lf, const CHOOSEFONTA& cf);
// The hook for a device-dependent height correction: returns the font unchanged.
Schrift GetRealFontHeight(const Schrift& schrift);

// A money text with thousands separators and decimal comma ("%'.2f" of the layouts).
std::string ThausenderTrennzeichen(double wert);

// Title, author and subject for the job's PDF file: the document's kind and number, the company.
struct PdfAngaben {
    std::string titel, autor, thema, dateiname;
};
PdfAngaben PdfAngabenDesAuftrags();

} // namespace lumora
