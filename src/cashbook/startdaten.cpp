#include "cashbook/startdaten.h"

#include "base/programm.h"

#include <filesystem>
#include <fstream>

namespace lumora {

// Kept equal to daten-vorlage/Konto.dat and daten-vorlage/btexte.hdd (a test compares them).
// Each line: a marker character and the account number, the account name, and an empty last
// field that takes the line end.
const char* const KONTO_DAT_VORLAGE = R"~(#1000;Kasse;
#1200;Bank;
#1360;Geldtransit;
#1576;Abziehbare Vorsteuer 19 %;
#1571;Abziehbare Vorsteuer 7 %;
#1590;Durchlaufende Posten;
#1776;Umsatzsteuer 19 %;
#1771;Umsatzsteuer 7 %;
#1800;Privatentnahmen allgemein;
#1890;Privateinlagen;
#3200;Wareneingang;
#3300;Wareneingang 7 % Vorsteuer;
#3400;Wareneingang 19 % Vorsteuer;
#4100;Löhne und Gehälter;
#4190;Aushilfslöhne;
#4210;Miete;
#4240;Gas, Strom, Wasser;
#4250;Reinigung;
#4360;Versicherungen;
#4380;Beiträge;
#4530;Laufende Kfz-Betriebskosten;
#4600;Werbekosten;
#4650;Bewirtungskosten;
#4670;Reisekosten Unternehmer;
#4805;Reparaturen und Instandhaltung von Betriebs- und Geschäftsausstattung;
#4855;Sofortabschreibung geringwertiger Wirtschaftsgüter;
#4910;Porto;
#4920;Telefon;
#4930;Bürobedarf;
#4940;Zeitschriften, Bücher;
#4945;Fortbildungskosten;
#4950;Rechts- und Beratungskosten;
#4955;Buchführungskosten;
#4970;Nebenkosten des Geldverkehrs;
#4980;Sonstiger Betriebsbedarf;
#4985;Werkzeuge und Kleingeräte;
#8100;Steuerfreie Umsätze § 4 Nr. 8 ff. UStG;
#8300;Erlöse 7 % USt;
#8400;Erlöse 19 % USt;
#9000;Saldenvorträge, Sachkonten;
)~";

// Each line: a marker character and the booking text, account, account name, kind, amount, rate
// and an empty last field that takes the line end.
const char* const BTEXTE_HDD_VORLAGE = R"~(#Tageseinnahmen Behandlungen;8400;Erlöse 19 % USt;Einnahme;0.00;19.00;
#Verkauf Pflegeprodukte;8400;Erlöse 19 % USt;Einnahme;0.00;19.00;
#Geldtransit von der Bank;1360;Geldtransit;Einnahme;0.00;0.00;
#Einkauf Kosmetikprodukte;3400;Wareneingang 19 % Vorsteuer;Ausgabe;0.00;19.00;
#Verbrauchsmaterial (Watte, Tücher, Handschuhe);4980;Sonstiger Betriebsbedarf;Ausgabe;0.00;19.00;
#Reinigungsmittel;4980;Sonstiger Betriebsbedarf;Ausgabe;0.00;19.00;
#Bürobedarf;4930;Bürobedarf;Ausgabe;0.00;19.00;
#Briefmarken;4910;Porto;Ausgabe;0.00;0.00;
#Fachzeitschriften;4940;Zeitschriften, Bücher;Ausgabe;0.00;7.00;
#Blumen und Dekoration;4980;Sonstiger Betriebsbedarf;Ausgabe;0.00;7.00;
#Bewirtung von Kundinnen (Kaffee, Getränke);4650;Bewirtungskosten;Ausgabe;0.00;19.00;
#Parkgebühren;4530;Laufende Kfz-Betriebskosten;Ausgabe;0.00;19.00;
#Geldtransit zur Bank;1360;Geldtransit;Ausgabe;0.00;0.00;
#Privatentnahme;1800;Privatentnahmen allgemein;Entnahme;0.00;0.00;
#Privateinlage;1890;Privateinlagen;Einlage;0.00;0.00;
)~";

int StartdatenAnlegen() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(FILEN, ec))
        return 0;
    int geschrieben = 0;
    for (const auto& [name, text] : {std::pair{"Konto.dat", KONTO_DAT_VORLAGE}, std::pair{"btexte.hdd", BTEXTE_HDD_VORLAGE}}) {
        if (fs::exists(name, ec))
            continue;
        std::ofstream datei(name, std::ios::binary);
        datei << text;
        datei.close();
        if (datei)
            ++geschrieben;
    }
    return geschrieben;
}

} // namespace lumora
