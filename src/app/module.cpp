/*
 * Wires every module window of the main window together. The customer and appointment pages are
 * built at once. The other pages get factories through SeiteBeiBedarf that build them when first
 * needed, and menu actions are bound through BefehlRegistrieren. Each page receives its search,
 * print, preview and PDF actions as std::function members, and pages with record lists announce
 * them per table through NetzAnzeigeAnmelden. Print actions fill the shared MyProg print fields
 * before a job and clear them afterwards. The customer page and the search lambda are created
 * first because later factories and commands capture them.
 */
#include "app/module.h"

#include "appointments/mitarbeiter.h"
#include "customers/kunde.h"
#include "data/netzwerk.h"
#include "receivables/mahnung.h"
#include "articles/artikel.h"
#include "articles/lager.h"
#include "base/programm.h"
#include "settings/einstellungen.h"

#include "appointments/ui/behandlungsseite.h"
#include "appointments/ui/mitarbeiterseite.h"
#include "appointments/ui/terminseite.h"
#include "articles/artikelimport.h"
#include "articles/ui/artikelimportdialog.h"
#include "articles/ui/artikelseite.h"
#include "cashbook/kassenbuch.h"
#include "cashbook/ui/kassenbuchseite.h"
#include "customers/ui/kundenimportdialog.h"
#include "customers/ui/kundenseite.h"
#include "documents/ui/gekaufteartikelseite.h"
#include "documents/ui/vorgangsseite.h"
#include "documents/vorgang.h"
#include "evaluations/auswertungsdruck.h"
#include "evaluations/ui/auswertungsseite.h"
#include "export/ui/exportdialoge.h"
#include "printing/ui/druckausgabe.h"
#include "printing/ui/vorlagebilder.h"
#include "printing/drucken.h"
#include "printing/etikettendruck.h"
#include "printing/listendruck.h"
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

#include <QPointer>
#include <QTabWidget>

namespace lumora {

namespace {

// What the windows show of each table, for the changes of other workstations (the rules are
// AddChangeFromNetwork's). A window announces its lists when it is built; a list is refreshed
// only once its page has read it.
void datensatzAnzeige(NetzAnzeige& a, DatensatzSeite* seite, tagSTATUS& status) {
    // status points at a member of the global MyProg, so it stays valid for the whole run, unlike
    // the page pointer the lambdas below capture.
    a.status = &status;
    // The lambdas hold the raw page pointer, so they may only run while the page exists.
    a.gezeigt = [seite] { return seite->GezeigterSchluessel(); };
    // A change arriving for a page that has not loaded yet is dropped here rather than queued.
    a.neuLaden = [seite](int id) {
        if (seite->Geladen())
            seite->DatensatzNeuLaden(id);
    };
}

// Customers get list pointers and a row reader but no datensatzAnzeige, so no status, shown key or
// record reload is announced for tblKunde.
void kundenImNetz(KundenSeite* kunden) {
    NetzAnzeige kunde;
    kunde.liste = &kunden->Alle();
    kunde.zweite = &kunden->Gruppiert();
    kunde.info = &MyProg.IKunde;
    // The row id_k is read into both the flat list and the grouped list inside ListeAendern, and
    // only after the page has loaded them.
    kunde.zeileEinlesen = [kunden](int id_k) {
        if (kunden->Geladen())
            kunden->ListeAendern([&] { AddEinenKundenInList(kunden->Alle(), &kunden->Gruppiert(), id_k, false); });
    };
    NetzAnzeigeAnmelden("tblKunde", std::move(kunde));
}

void vorgaengeImNetz(VorgangsSeite* vorgaenge) {
    NetzAnzeige vorgang;
    vorgang.liste = &vorgaenge->Liste();
    vorgang.zweite = &vorgaenge->Baumliste();
    vorgang.info = &MyProg.IRechnung;
    // Invoices and dunning letters carry the Bereich of their page in nurAufKundenSeite;
    // customers, articles and staff leave it unset.
    vorgang.nurAufKundenSeite = static_cast<int>(Bereich::Rechnung);
    vorgang.zeileEinlesen = [vorgaenge](int id_r) {
        if (vorgaenge->Geladen())
            vorgaenge->ListeAendern([&] {
                // The row is read against the address the page currently has loaded, not against
                // any address at all.
                AddEineRechnungInList(vorgaenge->Liste(), &vorgaenge->Baumliste(), vorgaenge->GeladeneAdresse(), id_r);
            });
    };
    datensatzAnzeige(vorgang, vorgaenge, MyProg.Rechnung);
    NetzAnzeigeAnmelden("tblRechnung", std::move(vorgang));
}

void mahnungenImNetz(MahnungsSeite* mahnungen) {
    NetzAnzeige mahnung;
    mahnung.liste = &mahnungen->Liste();
    mahnung.zweite = &mahnungen->AlleListe();
    mahnung.info = &MyProg.IMahnung;
    mahnung.nurAufKundenSeite = static_cast<int>(Bereich::Mahnung);
    mahnung.zeileEinlesen = [mahnungen](int id_ma) {
        if (mahnungen->Geladen())
            mahnungen->ListeAendern([&] {
                AddEineMahnungInList(mahnungen->Liste(), &mahnungen->AlleListe(), mahnungen->GeladeneAdresse(), id_ma);
            });
    };
    datensatzAnzeige(mahnung, mahnungen, MyProg.Mahnung);
    NetzAnzeigeAnmelden("tblMahnung", std::move(mahnung));
}

void artikelImNetz(ArtikelSeite* artikel) {
    NetzAnzeige art;
    art.liste = &artikel->Alle();
    art.zweite = &artikel->Gruppiert();
    art.info = &MyProg.IArtikel;
    art.zeileEinlesen = [artikel](int id_a) {
        if (artikel->Geladen())
            artikel->ListeAendern([&] { AddEinenArtikelInList(artikel->Alle(), &artikel->Gruppiert(), id_a, false); });
    };
    datensatzAnzeige(art, artikel, MyProg.Artikel);
    NetzAnzeigeAnmelden("tblArtikel", std::move(art));
}

void mitarbeiterImNetz(MitarbeiterSeite* mitarbeiter) {
    NetzAnzeige personal;
    personal.liste = &mitarbeiter->Liste();
    personal.info = &MyProg.IMitarbeiter;
    // The staff list is short: it is read again whole, and the record shown keeps its row.
    personal.alleEinlesen = [mitarbeiter] {
        if (!mitarbeiter->Geladen())
            return;
        mitarbeiter->ListeAendern([&] {
            // The shown key is taken before the list is refilled, because the refill replaces
            // every row; a key of 0 or below means nothing was shown and no row is selected again.
            const int gezeigt = mitarbeiter->GezeigterSchluessel();
            AddAllMitarbeiterInList(mitarbeiter->Liste());
            if (gezeigt > 0)
                mitarbeiter->Liste().SchluesselAuswaehlen(gezeigt, nullptr, false);
        });
    };
    datensatzAnzeige(personal, mitarbeiter, MyProg.Mitarbeiter);
    NetzAnzeigeAnmelden("tblMitarbeiter", std::move(personal));
}

// A list job that was started: into the preview or straight to the printer, then ended.
void listeAusgeben(QWidget* parent, bool vorschau) {
    // Either output runs first, and DruckauftragBeenden follows in both cases.
    vorschau ? WinMainPrint(parent) : Print(parent);
    DruckauftragBeenden();
}

// "Drucken" and "Druckvorschau" of the customer window: the address list of a kind and group.
std::function<void(QWidget*, int)> adressenliste(bool vorschau) {
    return [vorschau](QWidget* parent, int) {
        // KundePreview is set before the dialog opens, so the dialog and the list job already see
        // the chosen mode.
        MyProg.KundePreview = vorschau ? 1 : 0;
        KundenListeDruckDialog d(parent);
        if (d.exec() == QDialog::Accepted) {
            KundenlisteBeginnen();
            listeAusgeben(parent, vorschau);
        }
        // The kind and group filters are cleared whether the dialog was accepted or cancelled, so
        // the next job starts without them.
        MyProg.drkArt.clear();
        MyProg.drkGruppe.clear();
    };
}

// "Drucken" and "Druckvorschau" of the article window: the article, inventory count or order list.
std::function<void(QWidget*, int)> artikelliste(bool vorschau) {
    return [vorschau](QWidget* parent, int) {
        MyProg.KundePreview = vorschau ? 1 : 0;
        ArtikelListeDruckDialog d(parent);
        if (d.exec() == QDialog::Accepted) {
            ArtikellisteBeginnen();
            listeAusgeben(parent, vorschau);
        }
        MyProg.drkArt.clear();
        MyProg.drkGruppe.clear();
        MyProg.drkDatum.clear();
        // Article lists also use the date filter and both stock flags, and these are reset to
        // empty and zero as well.
        MyProg.drkGroesserNull = MyProg.drkKleineNull = 0;
    };
}

void termineImNetz(TerminSeite* termine) {
    NetzAnzeige termin;
    // Appointments announce no lists, only an action that runs afterwards and refreshes the whole
    // page once it has loaded.
    termin.danach = [termine] {
        if (termine->Geladen())
            termine->Aktualisieren();
    };
    NetzAnzeigeAnmelden("tblTerminverwaltung", std::move(termin));
}

} // namespace

void ModuleAnlegen(HauptFenster& fenster) {
    fenster.BefehlRegistrieren(CMD_EINSTELLUNGEN, [&fenster] { ZeigeEinstellungenDialog(&fenster); });

    // A function is handed over instead of a list, so staff are read when the source is asked, not
    // now.
    BetreuerQuelleSetzen([] { return AddAllMitarbeiter(0); });
    // This runs before every announcement below, including KassenbuchNetzAnmelden.
    NetzAnzeigenAbmelden();
    KassenbuchNetzAnmelden();
    // Built eagerly because the invoice, open-items and appointment code below capture this
    // pointer.
    auto* kunden = new KundenSeite;
    kunden->suche = [](QWidget* parent) { return ZeigeKundensuche(parent); };
    kunden->suchenErsetzen = [](QWidget* parent) { ZeigeSuchenErsetzen(parent, "tblKunde"); };
    kunden->drucken = adressenliste(false);
    kunden->vorschau = adressenliste(true);
    fenster.SeiteSetzen(Bereich::Kunde, kunden);
    kundenImNetz(kunden);
    // Every other module window is built the first time it is shown or needed, so the start
    // builds only the customer window.
    fenster.SeiteBeiBedarf(Bereich::GekaufteArt, []() -> ModulSeite* {
        auto* gekauft = new GekaufteArtikelSeite;
        gekauft->exportieren = [gekauft](int id_k) { TextExportStarten(gekauft, TextExportArt::KundenArtikel, id_k); };
        gekauft->drucken = [](QWidget* parent, int id_k) {
            GekaufteArtikelDruckBeginnen(id_k);
            listeAusgeben(parent, true);
        };
        return gekauft;
    });

    // The dialog returns Treffer().id however it was closed. A null titel keeps the dialog's own
    // title.
    auto suchDialog = [](QWidget* parent, SuchFamilie familie, const char* knopf, const char* titel) {
        SuchDialogArt art;
        art.knopf = QString::fromUtf8(knopf);
        SuchDialog d(familie, parent, art);
        if (titel)
            d.setWindowTitle(QString::fromUtf8(titel));
        d.exec();
        return d.Treffer().id;
    };
    VorgangsDruckAnmelden();
    ListendruckAnmelden();
    EtikettendruckAnmelden();
    // The factory copies the kunden pointer and the suchDialog lambda, so both are still usable
    // when it runs long after ModuleAnlegen has returned.
    fenster.SeiteBeiBedarf(Bereich::Rechnung, [kunden, suchDialog]() -> ModulSeite* {
        auto* vorgaenge = new VorgangsSeite;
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
        // The cast selects the bool(int) form of VorgangsDruckBeginnen, so Druckbefehl receives
        // one definite function pointer.
        const auto vorgangDrucken = static_cast<bool (*)(int)>(VorgangsDruckBeginnen);
        // Both Druckbefehl calls share the same begin function and differ only in the output:
        // Print sends the job to the printer, WinMainPrint opens the preview.
        vorgaenge->drucken = Druckbefehl(vorgangDrucken, Print);
        vorgaenge->vorschau = Druckbefehl(vorgangDrucken, WinMainPrint);
        vorgaenge->bondrucker = VorgangBondrucken;
        vorgaenge->zahlungEingeben = [](QWidget* parent, int id_r) { return ZahlungEingeben(parent, id_r); };
        vorgaengeImNetz(vorgaenge);
        return vorgaenge;
    });

    // Dunning letters and vouchers: their searches and printouts.
    MahnungsDruckAnmelden();
    // The template images are set up here at start, before any print factory can run.
    VorlagebilderAnlegen();
    fenster.SeiteBeiBedarf(Bereich::Mahnung, []() -> ModulSeite* {
        auto* mahnungen = new MahnungsSeite;
        mahnungen->suche = [](QWidget* parent) { return ZeigeSuche(parent, SuchFamilie::Mahnung).id; };
        mahnungen->drucken = Druckbefehl(MahnungsDruckBeginnen, Print);
        mahnungen->vorschau = Druckbefehl(MahnungsDruckBeginnen, WinMainPrint);
        mahnungen->pdf = PdfBefehl(MahnungsDruckBeginnen);
        mahnungenImNetz(mahnungen);
        return mahnungen;
    });
    fenster.SeiteBeiBedarf(Bereich::Gutschein, []() -> ModulSeite* {
        auto* gutscheine = new GutscheinSeite;
        gutscheine->suche = [](QWidget* parent) { return ZeigeSuche(parent, SuchFamilie::Gutschein).id; };
        gutscheine->drucken = Druckbefehl(GutscheinDruckBeginnen, Print);
        gutscheine->vorschau = Druckbefehl(GutscheinDruckBeginnen, WinMainPrint);
        gutscheine->pdf = PdfBefehl(GutscheinDruckBeginnen);
        return gutscheine;
    });
    fenster.SeiteBeiBedarf(Bereich::OP, [&fenster, kunden]() -> ModulSeite* {
        auto* offenePosten = new OffenePostenSeite;
        offenePosten->drucken = [](QWidget* parent, const std::string& modus, const std::string& von,
                                   const std::string& bis) {
            RechnungslisteBeginnen(modus, von, bis);
            listeAusgeben(parent, true);
            MyProg.drkArt.clear();
            MyProg.drkGruppe.clear();
            MyProg.drkDatum.clear();
        };
        // The customer area is shown and the customer loaded first; only then is the invoice page
        // made current and the invoice selected.
        offenePosten->vorgangZeigen = [&fenster, kunden](int id_k, int id_r) {
            fenster.Befehl(CMD_KUNDEN);
            kunden->KundeZeigen(id_k);
            auto* vorgaenge = qobject_cast<VorgangsSeite*>(fenster.Seite(Bereich::Rechnung));
            fenster.Kundenbereich()->setCurrentWidget(vorgaenge);
            vorgaenge->VorgangZeigen(id_r);
        };
        // "MAHNEN" in the open items: the address's dunning page with a new letter for the invoice.
        offenePosten->mahnen = [&fenster, kunden](int id_k, int id_r, const std::string&) {
            fenster.Befehl(CMD_KUNDEN);
            kunden->KundeZeigen(id_k);
            auto* mahnungen = qobject_cast<MahnungsSeite*>(fenster.Seite(Bereich::Mahnung));
            fenster.Kundenbereich()->setCurrentWidget(mahnungen);
            // The same order as vorgangZeigen, ending on a new dunning letter for invoice id_r.
            mahnungen->MahnungFuerRechnung(id_r);
        };
        return offenePosten;
    });

    fenster.SeiteBeiBedarf(Bereich::Artikel, []() -> ModulSeite* {
        auto* artikel = new ArtikelSeite;
        artikel->suche = [](QWidget* parent) { return ZeigeSuche(parent, SuchFamilie::Artikel).id; };
        artikel->suchenErsetzen = [](QWidget* parent) { ZeigeSuchenErsetzen(parent, "tblArtikel"); };
        artikel->drucken = artikelliste(false);
        artikel->vorschau = artikelliste(true);
        artikel->bewegungenDrucken = [](QWidget* parent, int id_a) {
            LagerlisteBeginnen(id_a);
            // Stock movements always go to the preview.
            listeAusgeben(parent, true);
        };
        artikel->etikettenDrucken = [](QWidget* parent, int id_a) {
            // When EtikettenDruckBeginnen returns false, nothing is output and DruckauftragBeenden
            // is not called.
            if (EtikettenDruckBeginnen(id_a))
                listeAusgeben(parent, true);
        };
        artikelImNetz(artikel);
        return artikel;
    });

    fenster.SeiteBeiBedarf(Bereich::Kassenbuch, []() -> ModulSeite* {
        auto* kasse = new KassenbuchSeite;
        // "Belegsuche" searches the bookings of the year shown.
        kasse->suche = [](QWidget *parent) {
            SuchDialogArt art;
            // Kasse.Jahr is read each time a search starts, so it follows the year shown at that
            // moment.
            art.jahr = Kasse.Jahr;
            return ZeigeSuche(parent, SuchFamilie::Buchung, std::move(art)).id;
        };
        kasse->drucken = [](QWidget* parent, const std::string& von, const std::string& bis, bool vorschau) {
            KassendruckBeginnen(von, bis);
            // The cash book ends its job with KassendruckBeenden instead of going through
            // listeAusgeben.
            vorschau ? WinMainPrint(parent) : Print(parent);
            KassendruckBeenden();
        };
        return kasse;
    });
    // The page is looked up each time a command runs, not captured when ModuleAnlegen runs.
    const auto kassenbuch = [&fenster] { return qobject_cast<KassenbuchSeite*>(fenster.Seite(Bereich::Kassenbuch)); };
    fenster.BefehlRegistrieren(CMD_BUCHUNGSVORLAGEN, [kassenbuch] { kassenbuch()->BuchungsvorlagenVerwalten(); });
    fenster.BefehlRegistrieren(CMD_KONTENRAHMEN, [kassenbuch] { kassenbuch()->KontenVerwalten(); });

    fenster.SeiteBeiBedarf(Bereich::Mitarbeiter, []() -> ModulSeite* {
        auto* mitarbeiter = new MitarbeiterSeite;
        mitarbeiterImNetz(mitarbeiter);
        return mitarbeiter;
    });

    fenster.SeiteBeiBedarf(Bereich::Behandlung, []() -> ModulSeite* {
        auto* behandlungen = new BehandlungsSeite;
        behandlungen->suche = [](QWidget* parent) { return ZeigeSuche(parent, SuchFamilie::Behandlung).id; };
        return behandlungen;
    });

    // Built at start, unlike most pages, because its reminders are started at the end of this
    // block.
    auto* termine = new TerminSeite;
    termine->kundeSuchen = [suchDialog](QWidget* p) {
        return suchDialog(p, SuchFamilie::Kunde, "&Übernehmen", "Kundensuche");
    };
    // The dialog stays open after a choice; every Gewaehlt with an id above 0 hands that id to
    // genommen, so several treatments can be taken in one session. The connection lives only as
    // long as the dialog.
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
    // Appointment lists go only to the preview.
    termine->drucken = [](QWidget* parent, const std::string& mitarbeiter, const std::string& datum) {
        TermindruckBeginnen(mitarbeiter, datum);
        WinMainPrint(parent);
        DruckauftragBeenden();
    };
    fenster.SeiteSetzen(Bereich::Termine, termine);
    termineImNetz(termine);
    // Reminders start only after the page's actions are set and its table has been announced.
    termine->ErinnerungenStarten();

    // Evaluations: the list page goes to the preview, from where it is printed or saved as PDF.
    AuswertungsDruckAnmelden();
    fenster.SeiteBeiBedarf(Bereich::Auswertungen, []() -> ModulSeite* {
        auto* auswertungen = new AuswertungsSeite;
        auswertungen->listeDrucken = [](QWidget* parent, const Auswertung& a) {
            AuswertungsDruckBeginnen(a);
            WinMainPrint(parent);
            DruckauftragBeenden();
        };
        return auswertungen;
    });

    // "Inventur drucken": the valuation list with the total stock value in its title.
    fenster.BefehlRegistrieren(CMD_INVENTUR, [&fenster] {
        // The total is stored for the list's title and cleared right after the preview, so later
        // jobs do not show it.
        MyProg.LagerGesamtWert = ThausenderTrennzeichen(LagerGesamtwertBerechnen()) + " " + Einstellungen.Waehrung;
        InventurlisteBeginnen();
        listeAusgeben(&fenster, true);
        MyProg.LagerGesamtWert.clear();
    });

    // "BarCode-Etiketten drucken": the label dialog of the article shown in the article window.
    fenster.BefehlRegistrieren(CMD_ETIKETTEN, [&fenster] {
        fenster.Befehl(CMD_ARTIKEL);
        // The article page is used only if it exists and is visible after the article command has
        // run.
        if (auto* artikel = qobject_cast<ArtikelSeite*>(fenster.Seite(Bereich::Artikel));
            artikel && artikel->isVisible())
            artikel->EtikettenDrucken();
    });

    fenster.BefehlRegistrieren(CMD_KENNWORT, [&fenster] { ZeigeKennwortAendern(&fenster); });

    // The imports and price updates: what they wrote shows in every list at once.
    fenster.BefehlRegistrieren(CMD_KUNDEN_IMPORT, [&fenster] {
        // Every list is reloaded only when the import dialog reports true.
        if (ZeigeKundenImport(&fenster))
            fenster.AllesNeuLaden();
    });
    fenster.BefehlRegistrieren(CMD_ARTIKEL_IMPORT, [&fenster] {
        if (ZeigeArtikelImport(&fenster))
            fenster.AllesNeuLaden();
    });
    fenster.BefehlRegistrieren(CMD_PREISE_AKTUALISIEREN, [&fenster] {
        if (ZeigeArtikelPreise(&fenster))
            fenster.AllesNeuLaden();
    });
    // QPointer becomes null once the window is destroyed, so a price recalculation after that
    // skips the reload; it also reloads only when more than zero prices changed.
    ArtikelpreiseBefehlSetzen([hauptfenster = QPointer<HauptFenster>(&fenster)](const std::string& gruppe) {
        if (KalkGruppePreiseNeuBerechnen(gruppe) > 0 && hauptfenster)
            hauptfenster->AllesNeuLaden();
    });

    fenster.BefehlRegistrieren(CMD_DATEV_BELEGE, [&fenster] { ZeigeFibuExport(&fenster); });
    fenster.BefehlRegistrieren(CMD_DATEV_DEBITOREN, [&fenster] { ZeigeDebitorenExport(&fenster); });
    // The three text exports share one entry point and differ only in TextExportArt.
    fenster.BefehlRegistrieren(CMD_KUNDEN_EXPORT, [&fenster] { TextExportStarten(&fenster, TextExportArt::Kunden); });
    fenster.BefehlRegistrieren(CMD_ARTIKEL_EXPORT, [&fenster] { TextExportStarten(&fenster, TextExportArt::Artikel); });
    fenster.BefehlRegistrieren(CMD_RECHNUNGEN_EXPORT,
                               [&fenster] { TextExportStarten(&fenster, TextExportArt::Rechnungen); });

    // Each module fills its lists when it is first shown; the start page right after the first
    // paint of the window (ErsteSeiteZeigen), so the window appears at once.
    fenster.ModulStatusZeigen();
}

} // namespace lumora
