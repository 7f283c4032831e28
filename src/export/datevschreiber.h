// The writer the accounting export fills record by record: record types and named fields as the
// export knows them, and the implementation that writes the DATEV-Format CSV files ("EXTF").
#pragma once

#include <cstdint>
#include <ctime>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// Status of a writer call: 0 is success.
constexpr int DATEV_OK = 0;
constexpr int DATEV_UNBEKANNT = 1;    // unknown file format or record type
constexpr int DATEV_DATEI = 2;        // the file could not be created, written or renamed
constexpr int DATEV_FELD = 3;         // a field is missing or its content cannot be written
constexpr int DATEV_KEIN_SATZ = 4;    // no record type created, or the writer is not open

// One entry of the writer's error list.
struct DatevFehler {
    int nummer = 0;
    int satznummer = 0; // the data line of the file, counted from 1; 0 for the header
    int kategorie = 0;  // 1 header, 2 booking, 3 master record
    bool korrigiert = false;
    std::string feldname, beschreibung, feldinhalt, inhaltKorrigiert;
};

class DatevSchreiber {
public:
    virtual ~DatevSchreiber() = default;
    virtual int Open(const std::string& ordner, const std::string& format) = 0;
    virtual int Close() = 0;
    virtual int CreateTempSet(const std::string& satzart) = 0;
    virtual int WriteTempSet() = 0;
    virtual int SetField(const std::string& name, const std::string& wert) = 0;
    // false when the list holds no (further) entry.
    virtual bool GetFirstError(DatevFehler& fehler) = 0;
    virtual bool GetNextError(DatevFehler& fehler) = 0;
    virtual int ResetTempSet() = 0;
    // Drops everything written since Open (a cancelled export); no file remains.
    virtual void Verwerfen() = 0;
    // A text for the last failed call, for the message that reports it.
    virtual std::string LetzterFehler() const = 0;
    // The files put in place by Close.
    virtual const std::vector<std::string>& Dateien() const = 0;
    // Data lines written since Open.
    virtual long long Saetze() const = 0;
};

// What the EXTF header needs beyond the records of the export.
struct ExtfVorgaben {
    std::string skr = "SKR03";   // "SKR03" or "SKR04"
    std::string benutzer;        // "Exportiert von"
    bool festschreibung = false; // header field "Festschreibung"
    std::time_t erzeugt = 0;     // "Erzeugt am"
};

// Column names of line 2: 125 for bookings (format version 13), 254 for debtors (version 5).
const std::vector<std::string>& BuchungsstapelSpalten();
const std::vector<std::string>& DebitorenSpalten();

// An amount in whole cents as DATEV writes it: "1234,56" (the sign left off by the caller).
std::string DatevBetrag(long long cent);

// Writes "EXTF_Buchungsstapel_<von>_<bis>.csv" (format "Datev-FBOP-BW-KNE") or
// "EXTF_Debitoren.csv" ("Datev-OPOS-ST-KNE") into the folder given to Open: Windows-1252, CR LF,
// line 1 the header, line 2 the column names. Each file is written under a temporary name and
// renamed by Close; a batch of more than 99 999 bookings continues in "..._2.csv" and so on.
class ExtfSchreiber : public DatevSchreiber {
public:
    explicit ExtfSchreiber(ExtfVorgaben vorgaben);
    ~ExtfSchreiber() override;

    int Open(const std::string& ordner, const std::string& format) override;
    int Close() override;
    int CreateTempSet(const std::string& satzart) override;
    int WriteTempSet() override;
    int SetField(const std::string& name, const std::string& wert) override;
    bool GetFirstError(DatevFehler& fehler) override;
    bool GetNextError(DatevFehler& fehler) override;
    int ResetTempSet() override;
    void Verwerfen() override;
    std::string LetzterFehler() const override { return letzterFehler_; }

    const std::vector<std::string>& Dateien() const override { return fertig_; }
    long long Saetze() const override { return saetze_; }
    // The control sum handed in by the group total record (whole cents).
    long long Kontrollsumme() const { return kontrollsumme_; }

    static constexpr long long MAX_BUCHUNGEN_JE_DATEI = 99999;

private:
    enum class Art { keins, buchungen, debitoren };
    enum class Satz { keiner, vorlauf, version, buchung, summe, stammsatz, ende };
    struct Feld {
        std::string name;
        std::string wert;
        bool gesetzt = false;
    };

    int fehler(int code, const std::string& text);
    void eintragen(int kategorie, bool korrigiert, std::string feldname, std::string beschreibung,
                   std::string inhalt, std::string korrigiertZu = {});
    std::string& feld(std::string_view name);
    bool feldGesetzt(std::string_view name) const;
    int dateiBeginnen();
    int zeileSchreiben(const std::string& zeile);
    int dateiAbschliessen();
    std::string kopfzeile() const;
    int buchungSchreiben();
    int stammsatzSchreiben();
    void felderLeeren();

    ExtfVorgaben vorgaben_;
    Art format_ = Art::keins;
    Satz satz_ = Satz::keiner;
    std::string ordner_;
    std::vector<Feld> felder_;
    // Header values gathered from the header and version records.
    std::string berater_, mandant_, datumVon_, datumBis_, kontenlaenge_ = "4";
    // The debtor being gathered from its field pairs.
    std::vector<std::string> debitor_;
    bool debitorOffen_ = false;
    std::FILE* datei_ = nullptr;
    std::string temp_, ziel_;
    int teil_ = 0;
    long long inDatei_ = 0;
    long long saetze_ = 0;
    long long kontrollsumme_ = 0;
    std::string puffer_;
    std::vector<std::string> fertig_, offen_;
    std::vector<DatevFehler> fehlerliste_;
    std::size_t naechsterFehler_ = 0;
    std::string letzterFehler_;
};

} // namespace lumora
