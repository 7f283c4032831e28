/*
 * Checks the refusal texts and the permission checks against the user's rights: the text built for
 * each window and action, the check that shows that text as an error and answers 0 or 1, and the
 * module and command switches. Each case logs in as administrator again and then clears one right
 * through a member pointer on the global Benutzer, so only that one field differs from a user the
 * tests expect to pass every check. Messages shown during a check collect in meldungen, which is
 * emptied before each check, so a count of one belongs to that call.
 */
#include "base/rechte.h"

#include "base/benutzer.h"
#include "base/meldung.h"
#include "support/testumgebung.h"

#include <algorithm>
#include <vector>

using namespace lumora;

// Uses the shared environment unchanged; its meldungen list and login helper are what the tests
// below rely on.
class Rechte : public test::Umgebung {};

TEST_F(Rechte, VerweigerungstexteAllerFenster) {
    // The change phrase is the same for every window, so it is kept outside the table.
    const std::string aendern = "Änderungen in dieser Registerkarte vorzunehmen";
    struct Fall {
        Fenster fenster;
        std::string neu, loeschen;
    };
    // The new and delete phrases must match the built text character for character, spacing
    // included.
    const Fall faelle[] = {
        {Fenster::Kunde, "einen neuen Kunden einzugeben", "einen Kunden zulöschen"},
        {Fenster::Vorgang, "einen neuen Vorgang einzugeben", "einen Vorgang zulöschen"},
        {Fenster::Mahnung, "eine neue Mahnung einzugeben", "eine Mahnung zulöschen"},
        {Fenster::Gutschein, "einen neuen Gutschein  einzugeben", "einen Gutschein zulöschen"},
        {Fenster::Behandlung, "eine neue Behandlung einzugeben", "eine Behandlung zulöschen"},
        {Fenster::Artikel, "einen neuen Artikel einzugeben", "einen Artikel zulöschen"},
        {Fenster::Mitarbeiter, "einen neuen Mitarbeiter einzugeben", "einen Mitarbeiter zulöschen"},
    };
    // Wraps an action phrase in the frame that every refusal shares: the lead-in, the phrase, a
    // full stop, a line break and the hint about where the right is granted.
    const auto text = [](const std::string& aktion) {
        return "Sie haben keine Berechtigung, " + aktion +
               ".\nDiese Berechtigung wird Ihnen von Ihrem Administrator bei der Mitarbeiterverwaltung zugeteilt.";
    };
    // For every window, change uses the shared phrase, while new and delete use the window's own
    // phrase.
    for (const auto& f : faelle) {
        EXPECT_EQ(KeineBerechtigungText(f.fenster, Aktion::Neu), text(f.neu));
        EXPECT_EQ(KeineBerechtigungText(f.fenster, Aktion::Aendern), text(aendern));
        EXPECT_EQ(KeineBerechtigungText(f.fenster, Aktion::Loeschen), text(f.loeschen));
    }
    // One case written out in full checks the frame without the lambda, so a mistake common to the
    // lambda and the code under test would still be caught.
    EXPECT_EQ(KeineBerechtigungText(Fenster::Kunde, Aktion::Loeschen),
              "Sie haben keine Berechtigung, einen Kunden zulöschen.\nDiese Berechtigung wird Ihnen von Ihrem "
              "Administrator bei der Mitarbeiterverwaltung zugeteilt.");
}

// The three customer rights govern five windows at once, while the article and staff rights each
// govern only their own window.
TEST_F(Rechte, PruefungNachRechtegruppe) {
    // One right taken away at a time: exactly the windows of its group refuse that action.
    struct Fall {
        // Member pointer to the int right that the case sets to 0.
        int BENUTZER::*recht;
        Aktion aktion;
        // Windows expected to refuse the action; every window not listed must allow it.
        std::vector<Fenster> verweigert;
    };
    const std::vector<Fenster> kundengruppe = {Fenster::Kunde, Fenster::Vorgang, Fenster::Mahnung, Fenster::Gutschein,
                                               Fenster::Behandlung};
    const Fall faelle[] = {
        {&BENUTZER::Kunde_Neu, Aktion::Neu, kundengruppe},
        {&BENUTZER::Kunde_Change, Aktion::Aendern, kundengruppe},
        {&BENUTZER::Kunde_Del, Aktion::Loeschen, kundengruppe},
        {&BENUTZER::Artikel_Neu, Aktion::Neu, {Fenster::Artikel}},
        {&BENUTZER::Artikel_Change, Aktion::Aendern, {Fenster::Artikel}},
        {&BENUTZER::Artikel_Del, Aktion::Loeschen, {Fenster::Artikel}},
        {&BENUTZER::Mitarbeiter_Neu, Aktion::Neu, {Fenster::Mitarbeiter}},
        {&BENUTZER::Mitarbeiter_Change, Aktion::Aendern, {Fenster::Mitarbeiter}},
        {&BENUTZER::Mitarbeiter_Del, Aktion::Loeschen, {Fenster::Mitarbeiter}},
    };
    // All seven windows, so each cleared right is also shown to leave the other windows alone.
    const Fenster alle[] = {Fenster::Kunde,      Fenster::Vorgang, Fenster::Mahnung,    Fenster::Gutschein,
                            Fenster::Behandlung, Fenster::Artikel, Fenster::Mitarbeiter};
    for (const auto& f : faelle) {
        // Logging in again restores every right before the next one is cleared, so the cases do
        // not pile up.
        AlsAdministratorAnmelden();
        Benutzer.*f.recht = 0;
        for (Fenster fenster : alle)
            for (Aktion aktion : {Aktion::Neu, Aktion::Aendern, Aktion::Loeschen}) {
                meldungen.clear();
                // A refusal is expected only for the cleared right's action and only in its listed
                // windows; e.g. with Kunde_Del cleared, Artikel with Loeschen and Kunde with Neu
                // both answer 1.
                const bool verweigert =
                    aktion == f.aktion && std::find(f.verweigert.begin(), f.verweigert.end(), fenster) != f.verweigert.end();
                EXPECT_EQ(BerechtigungPruefen(fenster, aktion), verweigert ? 0 : 1);
                if (verweigert) {
                    // A refusal shows exactly one message, of kind MB_FEHLER, carrying the text
                    // KeineBerechtigungText builds for the same window and action.
                    ASSERT_EQ(meldungen.size(), 1u);
                    EXPECT_EQ(meldungen[0].text, KeineBerechtigungText(fenster, aktion));
                    EXPECT_EQ(meldungen[0].art, MB_FEHLER);
                } else {
                    // An allowed action shows no message at all.
                    EXPECT_TRUE(meldungen.empty());
                }
            }
    }
}

// Each module right locks the switch commands listed for it within 550 to 559; the Artikel right
// locks two of them.
TEST_F(Rechte, ModuleUndUmschaltbefehle) {
    struct Fall {
        int BENUTZER::*recht;
        std::vector<int> befehle;
    };
    const Fall faelle[] = {
        {&BENUTZER::Artikel, {551, 559}}, {&BENUTZER::OP, {552}},         {&BENUTZER::Termine, {553}},
        {&BENUTZER::Auswertungen, {554}}, {&BENUTZER::Kassenbuch, {555}}, {&BENUTZER::Mitarbeiter, {556}},
    };
    for (const auto& f : faelle) {
        AlsAdministratorAnmelden();
        Benutzer.*f.recht = 0;
        // Every command in the range is tried, so a cleared right must lock only its own commands
        // and answer 1 for the rest.
        for (int befehl = 550; befehl <= 559; ++befehl) {
            const bool gesperrt = std::find(f.befehle.begin(), f.befehle.end(), befehl) != f.befehle.end();
            EXPECT_EQ(BefehlErlaubt(befehl), gesperrt ? 0 : 1) << befehl;
        }
    }
    // Customers stay whatever the rights say; other commands are not guarded.
    Benutzer = BENUTZER{};
    // With every right at its default, the customer module is still allowed, while the treatment
    // module below is refused.
    EXPECT_EQ(ModulErlaubt(Modul::Kunden), 1);
    // 550 lies in the range but no right in the table locks it, and 620 lies outside it; both stay
    // allowed.
    EXPECT_EQ(BefehlErlaubt(550), 1);
    EXPECT_EQ(BefehlErlaubt(620), 1);
    EXPECT_EQ(ModulErlaubt(Modul::Behandlung), 0);
}
