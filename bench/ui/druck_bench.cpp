// The PDF file of a long invoice against a bare QPdfWriter drawing the same text runs.
//
// The program's path (PrintPDF): the page count, every page's routine reading the document and
// its positions, measuring and placing the rows, and drawing through QPainterCanvas. The
// baseline draws the text runs the program drew (recorded once beforehand, with their boxes,
// fonts and alignment) straight onto a QPdfWriter with the same settings: no database, no
// layout. Both run in turn in every iteration.
#include "../bare.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "data/schema.h"
#include "printing/drucken.h"
#include "printing/ui/druckausgabe.h"
#include "printing/vorgangsdruck.h"
#include "settings/einstellungen.h"
#include "../bare.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>

#include <chrono>
#include <filesystem>
#include <map>
#include <vector>

using namespace lumora;

namespace {

using Uhr = std::chrono::steady_clock;

// One text run as the page routine drew it.
struct Lauf {
    // Where the page routine placed the run; bareSchreiben turns it into the QRectF it draws into,
    // and a box whose bottom is not below its top is treated as open downward.
    Rechteck box;
    std::string text;
    // The canvas's current font at the moment of the call, read through AktuelleSchrift, so the
    // baseline can draw every run in the font the program used.
    Schrift schrift;
    // TEXT_* bit flags, turned into Qt alignment and wrap flags by qtArt.
    unsigned art;
};

// Draws like the PDF does and keeps every text run, page by page.
class Mitschrift : public QPainterCanvas {
public:
    Mitschrift(QPainter& p, const QRect& ziel, std::vector<Lauf>& seite) : QPainterCanvas(p, ziel), seite_(seite) {}
    void Text(const Rechteck& box, const std::string& text, unsigned art) override {
        // The run is recorded before it is forwarded, so the recording pass still draws into its
        // PDF exactly as QPainterCanvas would.
        seite_.push_back({box, text, AktuelleSchrift(), art});
        QPainterCanvas::Text(box, text, art);
    }

private:
    // The caller's vector for the current page; it must outlive this canvas, which
    // laeufeAufzeichnen guarantees by creating one canvas per page.
    std::vector<Lauf>& seite_;
};

// rechnungAnlegen cycles through these eight with i % 8; they include umlauts, a comma and an
// ampersand.
const char* PRODUKTE[] = {"Gesichtscreme Rosé 50 ml",        "Hyaluron-Serum 30 ml",      "Augenpflege mit Koffein",
                          "Handcreme Ringelblume, Großpackung", "Körperöl Mandel & Süßholz", "Fußbad Lavendel",
                          "Maniküre klassisch inkl. Lack",     "Gesichtsbehandlung Deluxe"};

// Returns the number of pages. Builds a fresh database holding one customer and one invoice of
// 2700 positions, starts the print of invoice 1 and draws one small probe page, after which
// drucken.SeiteTotal is read and treated as the index of the last page.
int rechnungAnlegen() {
    const auto verzeichnis = std::filesystem::temp_directory_path() / "lumora_druck_bench";
    // The previously open database is closed before its directory is removed and the working
    // directory changes, because OpenDatabase opens a path relative to the working directory.
    ZEP_sqlite_close();
    std::filesystem::remove_all(verzeichnis);
    std::filesystem::create_directories(verzeichnis);
    std::filesystem::current_path(verzeichnis);
    OpenDatabase("lumora.crm");
    Einstellungen = EinstellungenStandard();
    Einstellungen.RE_Formular = "Rechnungsformular1_1";
    bench::Erwarten(ZEP_sqlite_exec(dBase, "INSERT INTO tblKunde (ID_K,Nummer,Firma) VALUES (1,'10001','Jürgens');"), SQLITE_OK, "Aufbau");
    bench::Erwarten(ZEP_sqlite_exec(dBase, "INSERT INTO tblRechnung (ID_R,ID_K,Art,Nummer,Datum,KundenNr,Kunde,Feld2,Netto,Brutto,MwSt1,"
                           "MwSt2,Lohnkosten,Material,Fusstext,Zahlungsweise,Mitarbeiter) VALUES (1,'1','Rechnung',"
                           "'RE-00042','12.12.2026','10001','Jürgens','Frau\nMarta Jürgens\nMühlenstraße 4\n24103 Kiel',"
                           "'68475.00','81485.25','13010.25','0.00','0.00','68475.00','Zahlbar sofort ohne Abzug.',"
                           "'Rechnung','1 Anna');"), SQLITE_OK, "Aufbau");
    // One transaction around the 2700 inserts, so they are committed together.
    Transaktion t(dBase);
    for (int i = 0; i < 2700; ++i)
        bench::Erwarten(ZEP_sqlite_exec(dBase, Format("INSERT INTO tblPosition (ID_R,Art,ArtikelNr,Bezeichnung,Abb_Einheit,Einheit,VK1,"
                                      "GesamtNetto,Rabatt,MwSt,MwStpro) VALUES (1,'Material','PF-%05i','%s','1.00','St',"
                                      "'25.36','25.36','0.00','4.82','19.00');",
                                      i, PRODUKTE[i % 8])), SQLITE_OK, "Aufbau");
    bench::Erwarten(t.Commit(), SQLITE_OK, "Aufbau");
    VorgangsDruckAnmelden();
    VorgangsDruckBeginnen(1, 1, "Rechnung");
    // A 105 by 149 pixel image is enough, because only the page count is read after this draw.
    QImage probe(105, 149, QImage::Format_RGB32);
    QPainter p(&probe);
    SeiteZeichnen(p, probe.rect());
    return drucken.SeiteTotal + 1;
}

// Builds a QFont from a recorded Schrift: the height is used as a pixel size of at least 1, the
// weight is clamped to 100..900 before the cast, and hinting is turned off.
QFont schrift(const Schrift& s) {
    QFont f(QString::fromStdString(s.name));
    f.setPixelSize(std::max(1, s.hoehe));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(s.gewicht, 100, 900)));
    f.setItalic(s.kursiv);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Centring wins over right alignment: TEXT_ZENTRIERT | TEXT_RECHTS gives AlignHCenter. Vertically
// it is centred or top, and TEXT_UMBRUCH and TEXT_EINZEILIG add word wrap and single line.
int qtArt(unsigned art) {
    int f = (art & TEXT_ZENTRIERT) ? Qt::AlignHCenter : (art & TEXT_RECHTS) ? Qt::AlignRight : Qt::AlignLeft;
    f |= (art & TEXT_V_ZENTRIERT) ? Qt::AlignVCenter : Qt::AlignTop;
    if (art & TEXT_UMBRUCH)
        f |= Qt::TextWordWrap;
    if (art & TEXT_EINZEILIG)
        f |= Qt::TextSingleLine;
    return f;
}

// Runs the program's page routine for every page onto a PDF with the same size, margins and
// resolution as the baseline, and keeps each page's runs in its own vector.
std::vector<std::vector<Lauf>> laeufeAufzeichnen(int seiten) {
    std::vector<std::vector<Lauf>> laeufe(static_cast<std::size_t>(seiten));
    QPdfWriter pdf(QStringLiteral("aufzeichnung.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(600);
    QPainter p(&pdf);
    for (int s = 0; s < seiten; ++s) {
        if (s > 0)
            pdf.newPage();
        // The page routine draws the page chosen by drucken.SeiteCur, so it is set before each
        // page and reset to 0 after the last.
        drucken.SeiteCur = s;
        // save and restore stop painter state left by one page from reaching the next.
        p.save();
        Mitschrift c(p, QRect(0, 0, pdf.width(), pdf.height()), laeufe[static_cast<std::size_t>(s)]);
        SeiteMalen(c, {0, 0, pdf.width(), pdf.height()});
        p.restore();
    }
    drucken.SeiteCur = 0;
    return laeufe;
}

void bareSchreiben(const std::vector<std::vector<Lauf>>& laeufe) {
    QPdfWriter pdf(QStringLiteral("bare.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(600);
    pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    QPainter p(&pdf);
    // Logical coordinates 0..1050 by 0..1485 are mapped onto the whole page.
    p.setViewport(0, 0, pdf.width(), pdf.height());
    p.setWindow(0, 0, 1050, 1485);
    // A font is built once for each name, height and weight, then reused on every later run and
    // page.
    std::map<std::tuple<std::string, int, int>, QFont> fonts;
    bool erste = true;
    for (const auto& seite : laeufe) {
        if (!erste)
            pdf.newPage();
        erste = false;
        for (const Lauf& l : seite) {
            const auto schluessel = std::make_tuple(l.schrift.name, l.schrift.hoehe, l.schrift.gewicht);
            auto it = fonts.find(schluessel);
            if (it == fonts.end())
                it = fonts.emplace(schluessel, schrift(l.schrift)).first;
            p.setFont(it->second);
            const QRectF r(l.box.left, l.box.top, l.box.right - l.box.left,
                           l.box.bottom > l.box.top ? l.box.bottom - l.box.top : 100000);
            p.drawText(r, qtArt(l.art), QString::fromUtf8(l.text.data(), static_cast<int>(l.text.size())));
        }
    }
}

// Setup and recording stay outside the timed loop. Each iteration writes the baseline first, then
// the program's PDF. The counters give the mean time per iteration, and Faktor is the program's
// total time divided by the baseline's.
void BM_PdfRechnungGegenQPdfWriter(benchmark::State& state) {
    const int seiten = rechnungAnlegen();
    const auto laeufe = laeufeAufzeichnen(seiten);
    std::chrono::duration<double, std::milli> programm{}, bare{};
    for (auto _ : state) {
        const auto start = Uhr::now();
        bareSchreiben(laeufe);
        const auto mitte = Uhr::now();
        benchmark::DoNotOptimize(PrintPDF(QStringLiteral("rechnung.pdf"), nullptr));
        const auto ende = Uhr::now();
        bare += mitte - start;
        programm += ende - mitte;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["Seiten"] = seiten;
    state.counters["PDF_ms"] = programm.count() / n;
    state.counters["QPdfWriter_ms"] = bare.count() / n;
    state.counters["Faktor"] = programm.count() / bare.count();
}
BENCHMARK(BM_PdfRechnungGegenQPdfWriter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is built, so the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
