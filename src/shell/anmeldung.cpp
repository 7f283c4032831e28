/*
 * Handles the login and password-change forms. Open functions reset a form, OK functions check it
 * and return 1 on success, and BenutzerAnmelden runs the login dialog at start. A Benutzer value
 * whose number is above zero goes to the employee routines; any other value is treated as the
 * administrator, whose password is kept in Einstellungen.Kennwort and saved to Optionen.dat.
 */
#include "shell/anmeldung.h"

#include "appointments/mitarbeiter.h"
#include "base/benutzer.h"
#include "base/hooks.h"
#include "base/kennwortform.h"
#include "base/kodierung.h"
#include "base/meldung.h"
#include "base/textformen.h"
#include "data/datenbank.h"
#include "settings/einstellungen.h"

#include <utility>

namespace lumora {

void KennwortDialogOeffnen(KennwortForm& form) {
    form.Benutzer = ADMINISTRATOR_EINTRAG;
    form.Kennwort.clear();
    // The factory password is filled in only when a stored password exists and still matches it,
    // so an unchanged default needs no typing.
    if (!KennwortLeer(Einstellungen.Kennwort) && KennwortPruefen(Einstellungen.Kennwort, WERKSKENNWORT))
        form.Kennwort = WERKSKENNWORT;
}

void KennwortBenutzerGewechselt(KennwortForm& form) { form.Kennwort.clear(); }

int KennwortDialogOK(KennwortForm& form) {
    const int id = AtoI(form.Benutzer);
    if (id > 0) {
        const int ergebnis = MitarbeiterAnmelden(id, form.Kennwort);
        // A negative result fails without a message here; only zero shows the wrong-password
        // message and clears the input.
        if (ergebnis < 0)
            return 0;
        if (ergebnis == 0) {
            ZEPMBox(KENNWORT_FALSCH, MB_FEHLER);
            form.Kennwort.clear();
            return 0;
        }
        Benutzer.Name = form.Benutzer;
        form.Kennwort.clear();
        return 1;
    }
    // With no stored administrator password, any input is accepted.
    if (!KennwortLeer(Einstellungen.Kennwort) && !KennwortPruefen(Einstellungen.Kennwort, form.Kennwort)) {
        ZEPMBox(KENNWORT_FALSCH, MB_FEHLER);
        form.Kennwort.clear();
        return 0;
    }
    AlsAdministratorAnmelden();
    form.Kennwort.clear();
    return 1;
}

void BenutzerAnmelden(const std::function<int()>& dialog) {
    if (!Einstellungen.Kennwortschutz) {
        AlsAdministratorAnmelden();
        return;
    }
    // Any result other than 1, including a cancelled dialog, closes the database and ends the
    // program.
    if (dialog() != 1) {
        ZEP_sqlite_close();
        ProgrammBeenden(1);
    }
}

void KennwortAendernOeffnen(KennwortAendernForm& form) {
    form.Kennwort.clear();
    form.Kennwortbestaetigung.clear();
    form.Benutzer = Benutzer.Name;
}

int KennwortAendernOK(const KennwortAendernForm& form) {
    if (Utf8Laenge(form.Kennwort) < 2 || Utf8Laenge(form.Kennwortbestaetigung) < 2) {
        ZEPMBox(KENNWORT_ZU_KURZ, MB_FEHLER);
        return 0;
    }
    if (form.Kennwort != form.Kennwortbestaetigung) {
        ZEPMBox(KENNWORT_UNGLEICH, MB_FEHLER);
        return 0;
    }
    const std::string gespeichert = KennwortSpeicherform(form.Kennwort);
    if (gespeichert.empty()) {
        ZEPMBox(KENNWORT_NICHT_GESPEICHERT, MB_FEHLER);
        return 0;
    }
    const int id = AtoI(Benutzer.Name);
    if (id > 0)
        return MitarbeiterKennwortSetzen(id, gespeichert);
    // The old value is kept so that a failed save leaves the password in memory unchanged.
    std::string bisher = std::move(Einstellungen.Kennwort);
    Einstellungen.Kennwort = gespeichert;
    if (SaveEinstellungFile("Optionen.dat") != 1) {
        Einstellungen.Kennwort = std::move(bisher);
        ZEPMBox(KENNWORT_NICHT_GESPEICHERT, MB_FEHLER);
        return 0;
    }
    return 1;
}

} // namespace lumora
