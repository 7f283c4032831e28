#include "app/module.h"

#include "appointments/mitarbeiter.h"
#include "customers/kunde.h"

#include "appointments/ui/behandlungsseite.h"
#include "appointments/ui/mitarbeiterseite.h"
#include "appointments/ui/terminseite.h"
#include "articles/ui/artikelseite.h"
#include "cashbook/kassenbuch.h"
#include "cashbook/ui/kassenbuchseite.h"
#include "customers/ui/kundenseite.h"
#include "documents/ui/gekaufteartikelseite.h"
#include "documents/ui/vorgangsseite.h"
#include "documents/vorgang.h"
#include "export/ui/exportdialoge.h"
#include "printing/ui/druckausgabe.h"
#include "printing/ui/vorlagebilder.h"
#include "printing/drucken.h"
#include "printing/termindruck.h"
#include "printing/vorgangsdruck.h"
#include "printing/mahndruck.h"
#include "receivables/ui/gutscheinseite.h"
#include "receivables/ui/mahnungsseite.h"
#include "receivables/ui/offenepostenseite.h"
#include "receivables/ui/zahlungsdialog.h"
#include "search/ui/kundensuche.h"
#include "search/ui/suchenersetzendialog.h"
#include "settings/ui/einstellungendialog.h"
#include "base/befehle.h"
#include "shell/ui/hauptfenster.h"
#include "shell/ui/kennwortdialog.h"

#include <QTabWidget>

namespace lumora {

void ModuleAnlegen(HauptFenster& fenster) {
    fenster.BefehlRegistrieren(CMD_EINSTELLUNGEN, [&fenster] { ZeigeEinstellungenDialog(&fenster); });

    BetreuerQuelleSetzen([] { return AddAllMitarbeiter(0); });
    auto* kunden = new KundenSeite;
    kunden->suche = [](QWidget* parent) { return ZeigeKundensuche(parent); };
    kunden->suchenErsetzen = [](QWidget* parent) { ZeigeSuchenErsetzen(parent, "tblKunde"); };
    fenster.SeiteSetzen(Bereich::Kunde, kunden);
    auto* gekauft = new GekaufteArtikelSeite;
    gekauft->exportieren = [gekauft](int id_k) { TextExportStarten(gekauft, TextExportArt::KundenArtikel, id_k); };
    fenster.SeiteSetzen(Bereich::GekaufteArt, gekauft);

    auto* vorgaenge = new VorgangsSeite;
    auto suchDialog = [](QWidget* parent, SuchFamilie familie, const char* knopf, const char* titel) {
        SuchDialogArt art;
        art.knopf = QString::fromUtf8(knopf);
        SuchDialog d(familie, parent, art);
        if (titel)
            d.setWindowTitle(QString::fromUtf8(titel));
        d.exec();
        return d.Treffer().id;
    };
    vorgaenge->suchen.artikel = [suchDialog](QWidget* p) {
        return suchDialog(p, SuchFamilie::ArtikelAW, "&Übernehmen", nullptr);
    };
    vorgaenge->suchen.vorgang = [suchDialog](QWidget* p) {
        return suchDialog(p, SuchFamilie::Rechnung, "&Übernehmen", "Weitere Vorgänge übernehmen");
    };
    vorgaenge->suchen.kunde = [suchDialog](QWidget* p) {
        return suchDialog(p, SuchFamilie::Kunde, "&Übertragen", "Diese Rechnung zu einem anderen Kunden übertragen");
    };
    vorgaenge->kundeZeigen = [kunden](int id_k) { kunden->KundeZeigen(id_k); };
    VorgangsDruckAnmelden();
    const auto vorgangDrucken = static_cast<bool (*)(int)>(VorgangsDruckBeginnen);
    vorgaenge->drucken = Druckbefehl(vorgangDrucken, Print);
    vorgaenge->vorschau = Druckbefehl(vorgangDrucken, WinMainPrint);
    vorgaenge->bondrucker = VorgangBondrucken;
    vorgaenge->zahlungEingeben = [](QWidget* parent, int id_r) { return ZahlungEingeben(parent, id_r); };
    fenster.SeiteSetzen(Bereich::Rechnung, vorgaenge);

    // Dunning letters and vouchers: their searches and printouts.
    MahnungsDruckAnmelden();
    VorlagebilderAnlegen();
    auto* mahnungen = new MahnungsSeite;
    mahnungen->suche = [](QWidget* parent) { return ZeigeSuche(parent, SuchFamilie::Mahnung).id; };
    mahnungen->drucken = Druckbefehl(MahnungsDruckBeginnen, Print);
    mahnungen->vorschau = Druckbefehl(MahnungsDruckBeginnen, WinMainPrint);
    mahnungen->pdf = PdfBefehl(MahnungsDruckBeginnen);
    fenster.SeiteSetzen(Bereich::Mahnung, mahnungen);
    auto* gutscheine = new GutscheinSeite;
    gutscheine->suche = [](QWidget* parent) { return ZeigeSuche(parent, SuchFamilie::Gutschein).id; };
    gutscheine->drucken = Druckbefehl(GutscheinDruckBeginnen, Print);
    gutscheine->vorschau = Druckbefehl(GutscheinDruckBeginnen, WinMainPrint);
    gutscheine->pdf = PdfBefehl(GutscheinDruckBeginnen);
    fenster.SeiteSetzen(Bereich::Gutschein, gutscheine);
    auto* offenePosten = new OffenePostenSeite;
    offenePosten->vorgangZeigen = [&fenster, kunden, vorgaenge](int id_k, int id_r) {
        fenster.Befehl(CMD_KUNDEN);
        kunden->KundeZeigen(id_k);
        fenster.Kundenbereich()->setCurrentWidget(vorgaenge);
        vorgaenge->VorgangZeigen(id_r);
    };
    // "MAHNEN" in the open items: the address's dunning page with a new letter for the invoice.
    offenePosten->mahnen = [&fenster, kunden, mahnungen](int id_k, int id_r, const std::string&) {
        fenster.Befehl(CMD_KUNDEN);
        kunden->KundeZeigen(id_k);
        fenster.Kundenbereich()->setCurrentWidget(mahnungen);
        mahnungen->MahnungFuerRechnung(id_r);
    };
    fenster.SeiteSetzen(Bereich::OP, offenePosten);

    auto* artikel = new ArtikelSeite;
    artikel->suche = [](QWidget* parent) { return ZeigeSuche(parent, SuchFamilie::Artikel).id; };
    artikel->suchenErsetzen = [](QWidget* parent) { ZeigeSuchenErsetzen(parent, "tblArtikel"); };
    fenster.SeiteSetzen(Bereich::Artikel, artikel);

    auto* kasse = new KassenbuchSeite;
    // "Belegsuche" searches the bookings of the year shown.
    kasse->suche = [](QWidget *parent) {
        SuchDialogArt art;
        art.jahr = Kasse.Jahr;
        return ZeigeSuche(parent, SuchFamilie::Buchung, std::move(art)).id;
    };
    fenster.SeiteSetzen(Bereich::Kassenbuch, kasse);
    fenster.BefehlRegistrieren(CMD_BUCHUNGSVORLAGEN, [kasse] { kasse->BuchungsvorlagenVerwalten(); });
    fenster.BefehlRegistrieren(CMD_KONTENRAHMEN, [kasse] { kasse->KontenVerwalten(); });

    auto* mitarbeiter = new MitarbeiterSeite;
    fenster.SeiteSetzen(Bereich::Mitarbeiter, mitarbeiter);

    auto* behandlungen = new BehandlungsSeite;
    behandlungen->suche = [](QWidget* parent) { return ZeigeSuche(parent, SuchFamilie::Behandlung).id; };
    fenster.SeiteSetzen(Bereich::Behandlung, behandlungen);

    auto* termine = new TerminSeite;
    termine->kundeSuchen = [suchDialog](QWidget* p) {
        return suchDialog(p, SuchFamilie::Kunde, "&Übernehmen", "Kundensuche");
    };
    termine->behandlungSuchen = [](QWidget* p, std::function<void(int)> genommen) {
        SuchDialogArt art;
        art.knopf = QStringLiteral("&Übernehmen");
        art.bleibtOffen = true;
        SuchDialog d(SuchFamilie::Behandlung, p, art);
        QObject::connect(&d, &SuchDialog::Gewaehlt, &d, [genommen](SuchTreffer t) {
            if (t.id > 0)
                genommen(t.id);
        });
        d.exec();
    };
    termine->kundeZeigen = [&fenster, kunden](int id_k) {
        fenster.Befehl(CMD_KUNDEN);
        kunden->KundeZeigen(id_k);
    };
    TermindruckAnmelden();
    termine->drucken = [](QWidget* parent, const std::string& mitarbeiter, const std::string& datum) {
        TermindruckBeginnen(mitarbeiter, datum);
        WinMainPrint(parent);
        DruckauftragBeenden();
    };
    fenster.SeiteSetzen(Bereich::Termine, termine);
    termine->ErinnerungenStarten();

    fenster.BefehlRegistrieren(CMD_KENNWORT, [&fenster] { ZeigeKennwortAendern(&fenster); });

    fenster.BefehlRegistrieren(CMD_DATEV_BELEGE, [&fenster] { ZeigeFibuExport(&fenster); });
    fenster.BefehlRegistrieren(CMD_DATEV_DEBITOREN, [&fenster] { ZeigeDebitorenExport(&fenster); });
    fenster.BefehlRegistrieren(CMD_KUNDEN_EXPORT, [&fenster] { TextExportStarten(&fenster, TextExportArt::Kunden); });
    fenster.BefehlRegistrieren(CMD_ARTIKEL_EXPORT, [&fenster] { TextExportStarten(&fenster, TextExportArt::Artikel); });
    fenster.BefehlRegistrieren(CMD_RECHNUNGEN_EXPORT,
                               [&fenster] { TextExportStarten(&fenster, TextExportArt::Rechnungen); });

    // Each module fills its lists when it is first shown; the start page right after the first
    // paint of the window (ErsteSeiteZeigen), so the window appears at once.
    fenster.ModulStatusZeigen();
}

} // namespace lumora
