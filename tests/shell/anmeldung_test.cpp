/*
 * Tests how passwords are stored and checked, the login and the password change. A password is
 * kept either in an old form, where each byte is raised by 12 and a 0x0C end mark follows, or as a
 * salted hash recognised by IstKennwortHash; KennwortPruefen accepts both forms. The
 * administrator's password lives in Einstellungen.Kennwort and the settings file, while staff
 * passwords live in tblMitarbeiter rows made by MitarbeiterAnlegen. A login fills a KennwortForm,
 * optionally pre-filled by KennwortDialogOeffnen, then calls KennwortDialogOK. On success that
 * call fills the global Benutzer, including the rights read from the staff row, and errors are
 * collected in meldungen. A password change runs KennwortAendernOeffnen, then KennwortAendernOK.
 */
#include "appointments/mitarbeiter.h"
#include "shell/anmeldung.h"

#include "data/datenbank.h"
#include "settings/einstellungen.h"
#include "base/benutzer.h"
#include "base/kodierung.h"
#include "base/meldung.h"
#include "base/rechte.h"
#include "shell/mitarbeiterdaten.h"
#include "base/textformen.h"
#include "support/testumgebung.h"

#include <filesystem>

using namespace lumora;
using test::MitarbeiterAnlegen;

// ---- Stored forms -----------------------------------------------------------------------

TEST(KennwortSpeicherung, AltformJedesBytePlusZwoelfUndEndmarke) {
    struct Fall {
        std::string kennwort, gespeichert;
    };
    // 'a' (0x61) + 12 is 0x6D 'm', then comes the end mark. The empty password is the end mark
    // alone, and 0xFF + 12 = 0x10B wraps to 0x0B.
    const Fall faelle[] = {
        {"ab", std::string("mn\x0C", 3)}, // two letters, three bytes
        {"QXV", std::string("]db\x0C", 4)},
        {"", std::string("\x0C", 1)},
        {"uz~", std::string("\x81\x86\x8A\x0C", 4)}, // above 0x7F: modulo one byte
        {std::string("\xFF", 1), std::string("\x0B\x0C", 2)},
    };
    // Every case is checked both ways: encoding gives the stored bytes, and reading them gives the
    // password back.
    for (const auto& f : faelle) {
        EXPECT_EQ(KennwortAltform(f.kennwort), f.gespeichert) << f.kennwort;
        EXPECT_EQ(KennwortAltformLesen(f.gespeichert), f.kennwort) << f.kennwort;
    }
    // Reading stops at the end mark and takes everything when it is missing.
    EXPECT_EQ(KennwortAltformLesen(std::string("mn\x0Cxyz", 6)), "ab");
    // Bytes after the first end mark are ignored. Stored bytes without an end mark are read in
    // full.
    EXPECT_EQ(KennwortAltformLesen("mn"), "ab");
}

// Matching is exact: a shorter, longer or differently cased input fails. An empty stored value and
// a stored end mark alone both accept only the empty input.
TEST(KennwortSpeicherung, AltformPruefenGenau) {
    const std::string ab = KennwortAltform("ab");
    struct Fall {
        std::string gespeichert, eingabe;
        bool passt;
    };
    const Fall faelle[] = {
        {ab, "ab", true},  {ab, "a", false}, {ab, "abc", false}, {ab, "AB", false},
        {ab, "", false},   {"", "", true},   {"", "ab", false},  {std::string("\x0C", 1), "", true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(KennwortPruefen(f.gespeichert, f.eingabe), f.passt) << f.eingabe;
}

// Old data holds the encoded Windows-1252 bytes, while input arrives as UTF-8. The check must
// still match "Größe" and reject "Grosse".
TEST(KennwortSpeicherung, AltformAusWindowsDaten) {
    // Old data holds the Windows-1252 bytes of the password; the user types UTF-8.
    EXPECT_TRUE(KennwortPruefen(KennwortAltform(Utf8ZuCp1252("Größe")), "Größe"));
    EXPECT_FALSE(KennwortPruefen(KennwortAltform(Utf8ZuCp1252("Größe")), "Grosse"));
    // The settings file turns the stored bytes into UTF-8 text; 'u' + 12 is a byte Windows-1252
    // leaves undefined, and must survive that.
    for (const std::string kennwort : {"uhu", "Größe", "tux~"})
        EXPECT_TRUE(KennwortPruefen(Cp1252ZuUtf8(KennwortAltform(Utf8ZuCp1252(kennwort))), kennwort)) << kennwort;
    // An input of the same length that is not the password must still be rejected after the UTF-8
    // conversion.
    EXPECT_FALSE(KennwortPruefen(Cp1252ZuUtf8(KennwortAltform("uhu")), "3h3"));
}

// The stored form must be a hash and shorter than 128 bytes so that it fits the Kennwort field
// with its NUL. It must hold no apostrophe even when the password does, as "O'Brien" does.
TEST(KennwortSpeicherung, Argon2idHinUndZurueck) {
    for (const std::string kennwort : {"geheim", "O'Brien", "Größe €", "ab"}) {
        const std::string hash = KennwortSpeicherform(kennwort);
        ASSERT_TRUE(IstKennwortHash(hash)) << hash;
        EXPECT_LT(hash.size(), 128u) << "fits the settings field with its terminator";
        EXPECT_EQ(hash.find('\''), std::string::npos);
        EXPECT_TRUE(KennwortPruefen(hash, kennwort));
        // The hash accepts only the exact password, never the same password with a character added
        // or the empty input.
        EXPECT_FALSE(KennwortPruefen(hash, kennwort + "x"));
        EXPECT_FALSE(KennwortPruefen(hash, ""));
        EXPECT_FALSE(KennwortLeer(hash));
    }
    // A fresh salt every time: equal passwords give different hashes.
    EXPECT_NE(KennwortSpeicherform("geheim"), KennwortSpeicherform("geheim"));
}

// Only the empty string and the end mark alone count as no password. An encoded password stays
// non-empty even after conversion to UTF-8.
TEST(KennwortSpeicherung, LeerHeisstKeinKennwort) {
    EXPECT_TRUE(KennwortLeer(""));
    EXPECT_TRUE(KennwortLeer(std::string("\x0C", 1)));
    EXPECT_FALSE(KennwortLeer(KennwortAltform("ab")));
    EXPECT_FALSE(KennwortLeer(Cp1252ZuUtf8(KennwortAltform("uu"))));
}

// ---- Login ------------------------------------------------------------------------------

class Anmeldung : public test::Umgebung {
protected:
    // The base setup runs first. Then each test gets an open database, no messages, password
    // protection on and no logged-in user.
    void SetUp() override {
        Umgebung::SetUp();
        DatenbankOeffnen();
        meldungen.clear();
        Einstellungen.Kennwortschutz = 1;
        Benutzer = BENUTZER{};
    }
};

TEST_F(Anmeldung, ListeOhneGesperrteMitarbeiter) {
    MitarbeiterAnlegen(1, "Anna", KennwortAltform("anna"));
    MitarbeiterAnlegen(2, "Bernd", KennwortAltform("bernd"), "1");
    MitarbeiterAnlegen(12, "Clara O'Neil", "");
    // With 1, the list starts with the administrator and leaves out the blocked Bernd. Each entry
    // is the id padded to three digits plus the name, so 12 becomes "012".
    EXPECT_EQ(AddAllMitarbeiter(1), (std::vector<std::string>{"000 - Administrator", "001 - Anna", "012 - Clara O'Neil"}));
    // With 0, the list starts with an empty entry and includes blocked staff.
    EXPECT_EQ(AddAllMitarbeiter(0), (std::vector<std::string>{"", "001 - Anna", "002 - Bernd", "012 - Clara O'Neil"}));
    EXPECT_TRUE(meldungen.empty());
}

// Without a stored administrator password, any input logs in as administrator with every right,
// including editing the company's own data.
TEST_F(Anmeldung, AdministratorOhneKennwortMitAllenRechten) {
    for (const std::string eingabe : {"", "irgendwas"}) {
        Benutzer = BENUTZER{};
        KennwortForm form;
        KennwortDialogOeffnen(form);
        EXPECT_EQ(form.Benutzer, "000 - Administrator");
        EXPECT_EQ(form.Kennwort, "");
        form.Kennwort = eingabe;
        ASSERT_EQ(KennwortDialogOK(form), 1);
        EXPECT_EQ(Benutzer.Name, "000 - Administrator");
        EXPECT_EQ(Benutzer.Kennword, "");
        EXPECT_EQ(Benutzer.EingeneDaten, 1);
        EXPECT_EQ(Benutzer.Mitarbeiter_Del, 1);
    }
    EXPECT_TRUE(meldungen.empty());
}

// Only the factory password QXV is pre-filled, whether it is stored in the old form, converted to
// UTF-8 or hashed. Any other password, such as QXVa, or an empty one leaves the field empty.
TEST_F(Anmeldung, WerkskennwortWirdVorbelegt) {
    struct Fall {
        std::string gespeichert, vorbelegt;
    };
    const Fall faelle[] = {
        {KennwortAltform("QXV"), "QXV"},
        {Cp1252ZuUtf8(KennwortAltform("QXV")), "QXV"},
        {KennwortSpeicherform("QXV"), "QXV"},
        {KennwortAltform("QXVa"), ""},
        {"", ""},
    };
    for (const auto& f : faelle) {
        Einstellungen.Kennwort = f.gespeichert;
        KennwortForm form;
        KennwortDialogOeffnen(form);
        EXPECT_EQ(form.Kennwort, f.vorbelegt) << f.gespeichert;
    }
    Einstellungen.Kennwort = KennwortAltform("QXV");
    KennwortForm form;
    KennwortDialogOeffnen(form);
    // The pre-filled password is accepted as it stands.
    EXPECT_EQ(KennwortDialogOK(form), 1);
}

TEST_F(Anmeldung, FalschesKennwortMeldenLeerenUndErneutVersuchen) {
    struct Fall {
        std::string art, gespeichertAdmin;
    };
    // Each case runs once with the administrator password in the old form and once as a hash.
    for (const Fall& f : {Fall{"alt", KennwortAltform("chef")}, Fall{"neu", KennwortSpeicherform("chef")}}) {
        meldungen.clear();
        Benutzer = BENUTZER{};
        Einstellungen.Kennwort = f.gespeichertAdmin;
        KennwortForm form{"000 - Administrator", "Chef"};
        // A wrong password in either form returns 0, clears the input, keeps Benutzer empty and
        // shows one error. A later correct attempt then succeeds.
        EXPECT_EQ(KennwortDialogOK(form), 0) << f.art;
        EXPECT_EQ(form.Kennwort, "");
        EXPECT_EQ(Benutzer.Name, "");
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, "Das eingegebene Kennwort ist falsch! Geben Sie das Kennwort erneut ein.");
        EXPECT_EQ(meldungen[0].art, MB_FEHLER);
        form.Kennwort = "chef";
        EXPECT_EQ(KennwortDialogOK(form), 1) << f.art;
        EXPECT_EQ(Benutzer.Name, "000 - Administrator");
    }
}

TEST_F(Anmeldung, MitarbeiterMitAltemUndNeuemKennwort) {
    MitarbeiterAnlegen(3, "Dora", KennwortAltform("dora"));
    MitarbeiterAnlegen(4, "Emil", KennwortSpeicherform("em'il"));
    MitarbeiterAnlegen(5, "Frida", "");
    struct Fall {
        std::string eintrag, falsch, richtig;
    };
    const Fall faelle[] = {
        {"003 - Dora", "Dora", "dora"},
        {"004 - Emil", "emil", "em'il"},
        {"005 - Frida", "x", ""}, // no stored password: only the empty input
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        Benutzer = BENUTZER{};
        KennwortForm form{f.eintrag, f.falsch};
        EXPECT_EQ(KennwortDialogOK(form), 0) << f.eintrag;
        EXPECT_EQ(form.Kennwort, "");
        ASSERT_EQ(meldungen.size(), 1u) << f.eintrag;
        EXPECT_EQ(meldungen[0].text, KENNWORT_FALSCH);
        form.Kennwort = f.richtig;
        EXPECT_EQ(KennwortDialogOK(form), 1) << f.eintrag;
        EXPECT_EQ(Benutzer.Name, f.eintrag);
        // After a staff login, Benutzer.Kennword stays empty.
        EXPECT_EQ(Benutzer.Kennword, "");
        // A successful login adds no message, so the count stays at the one error.
        EXPECT_EQ(meldungen.size(), 1u);
    }
}

// An entry with no matching row returns 0 but shows no message and keeps the input.
TEST_F(Anmeldung, MitarbeiterOhneZeileAendertNichts) {
    KennwortForm form{"007 - Weg", "x"};
    EXPECT_EQ(KennwortDialogOK(form), 0);
    EXPECT_EQ(form.Kennwort, "x");
    EXPECT_EQ(Benutzer.Name, "");
    EXPECT_TRUE(meldungen.empty());
}

// Each row is created with one right column set to 0. Of the 15 listed rights exactly that one is
// cleared, so the sum is 14. Ids start at 10 and are padded to "010" in the entry.
TEST_F(Anmeldung, RechteDesMitarbeitersNachSpalten) {
    // Each right column set to 0 alone must clear exactly its field.
    struct Fall {
        const char* spalte;
        int BENUTZER::*recht;
    };
    const Fall faelle[] = {
        {"Berecht_KV_New", &BENUTZER::Kunde_Neu},
        {"Berecht_KV_Chang", &BENUTZER::Kunde_Change},
        {"Berecht_KV_Del", &BENUTZER::Kunde_Del},
        {"Berecht_AV", &BENUTZER::Artikel},
        {"Berecht_AV_New", &BENUTZER::Artikel_Neu},
        {"Berecht_AV_Chang", &BENUTZER::Artikel_Change},
        {"Berecht_AV_Del", &BENUTZER::Artikel_Del},
        {"Berecht_OP", &BENUTZER::OP},
        {"Berecht_Termine", &BENUTZER::Termine},
        {"Berecht_Auswertung", &BENUTZER::Auswertungen},
        {"Berecht_Self", &BENUTZER::Kassenbuch},
        {"Berecht_Mitarbeiter", &BENUTZER::Mitarbeiter},
        {"Berecht_MA_New", &BENUTZER::Mitarbeiter_Neu},
        {"Berecht_MA_Chang", &BENUTZER::Mitarbeiter_Change},
        {"Berecht_MA_Del", &BENUTZER::Mitarbeiter_Del},
    };
    int id = 10;
    for (const auto& f : faelle) {
        MitarbeiterAnlegen(id, f.spalte, "", "0", {{f.spalte, "0"}});
        Benutzer = BENUTZER{};
        KennwortForm form{Format("%.3i - %s", id, f.spalte), ""};
        ASSERT_EQ(KennwortDialogOK(form), 1) << f.spalte;
        int gesetzt = 0;
        for (const auto& g : faelle)
            gesetzt += Benutzer.*g.recht;
        EXPECT_EQ(Benutzer.*f.recht, 0) << f.spalte;
        EXPECT_EQ(gesetzt, 14) << f.spalte;
        // Only the administrator edits the company's own data.
        EXPECT_EQ(Benutzer.EingeneDaten, 0);
        ++id;
    }
    // The customer visibility column is not a right of its own.
    MitarbeiterAnlegen(40, "Ohne KV", "", "0", {{"Berecht_KV", "0"}});
    KennwortForm form{"040 - Ohne KV", ""};
    ASSERT_EQ(KennwortDialogOK(form), 1);
    EXPECT_EQ(ModulErlaubt(Modul::Kunden), 1);
    EXPECT_EQ(Benutzer.Kunde_Neu, 1);
}

// Without Berecht_AV, both the article and the treatment modules are closed. Commands 551 and 559
// are blocked while 550 stays allowed, and other modules such as the cash book stay open.
TEST_F(Anmeldung, OhneArtikelrechtWederArtikelNochBehandlungen) {
    MitarbeiterAnlegen(8, "Gina", "", "0", {{"Berecht_AV", "0"}});
    KennwortForm form{"008 - Gina", ""};
    ASSERT_EQ(KennwortDialogOK(form), 1);
    EXPECT_EQ(ModulErlaubt(Modul::Artikel), 0);
    EXPECT_EQ(ModulErlaubt(Modul::Behandlung), 0);
    EXPECT_EQ(BefehlErlaubt(551), 0); // F9 and the toolbar button
    EXPECT_EQ(BefehlErlaubt(559), 0);
    EXPECT_EQ(BefehlErlaubt(550), 1);
    EXPECT_EQ(ModulErlaubt(Modul::Kassenbuch), 1);
}

// The old-form bytes pass through the settings file and back as UTF-8 text. The exact password
// must still log in, while "Grosse" in place of "Größe" must not.
TEST_F(Anmeldung, AltesAdministratorKennwortAusDerOptionendatei) {
    // An old installation's settings file holds the +12 bytes of a Windows-1252 password; 'u' + 12
    // is one of the bytes Windows-1252 leaves undefined.
    const std::string kennwort = "uhu Größe";
    Einstellungen.Kennwort = KennwortAltform(Utf8ZuCp1252(kennwort));
    ASSERT_EQ(SaveEinstellungFile("Optionen.dat"), 1);
    Einstellungen = EINSTELLUNGEN{};
    ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 1);
    KennwortForm form{"000 - Administrator", "uhu Grosse"};
    EXPECT_EQ(KennwortDialogOK(form), 0);
    form.Kennwort = kennwort;
    EXPECT_EQ(KennwortDialogOK(form), 1);
}

TEST_F(Anmeldung, StartMitUndOhneKennwortschutz) {
    Einstellungen.Kennwortschutz = 0;
    int gezeigt = 0;
    // With protection off, the dialog callback is never called and the administrator is logged in
    // with full rights.
    BenutzerAnmelden([&] { return ++gezeigt; });
    EXPECT_EQ(gezeigt, 0);
    EXPECT_EQ(Benutzer.Name, "000 - Administrator");
    EXPECT_EQ(Benutzer.Kassenbuch, 1);

    Einstellungen.Kennwortschutz = 1;
    Benutzer = BENUTZER{};
    BenutzerAnmelden([&] { return ++gezeigt; });
    // With protection on, the callback is called once and Benutzer is left to it.
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(Benutzer.Name, "") << "the dialog fills Benutzer";

    // A callback returning 0 counts as cancelled: the program ends with this exception and the
    // database is closed.
    try {
        BenutzerAnmelden([] { return 0; });
        FAIL() << "a cancelled login ends the program";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Programmende 1");
    }
    EXPECT_EQ(dBase, nullptr);
}

// ---- Password change --------------------------------------------------------------------

class KennwortAendern : public Anmeldung {};

// Both inputs are checked before anything is stored. A single "ä" is two bytes but one character
// and still counts as too short. When one input is too short, that is reported before any
// mismatch, and a difference only in case counts as a mismatch.
TEST_F(KennwortAendern, PruefungenVorDemSpeichern) {
    MitarbeiterAnlegen(3, "Dora", KennwortAltform("dora"));
    Benutzer.Name = "003 - Dora";
    struct Fall {
        std::string k1, k2, meldung;
    };
    const Fall faelle[] = {
        {"a", "a", KENNWORT_ZU_KURZ},
        {"", "", KENNWORT_ZU_KURZ},
        {"ab", "a", KENNWORT_ZU_KURZ},
        {"ä", "ä", KENNWORT_ZU_KURZ}, // one character, two bytes
        {"ab", "ac", "Die eingegebene Kennwörter stimmen nicht überein.\nGeben Sie das Kennwort für diese Datenbank "
                     "in beide Textfelder ein."},
        {"ab", "AB", KENNWORT_UNGLEICH},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        KennwortAendernForm form{f.k1, f.k2, ""};
        EXPECT_EQ(KennwortAendernOK(form), 0) << f.k1 << "/" << f.k2;
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, f.meldung);
        EXPECT_EQ(meldungen[0].art, MB_FEHLER);
    }
    EXPECT_EQ(std::string(KENNWORT_ZU_KURZ), "Das eingegebene Kennwort ist möglicherweise zu kurz oder zu einfach.");
    // Nothing was stored.
    KennwortForm login{"003 - Dora", "dora"};
    // After every refused attempt, the old password still logs in, so nothing was stored.
    EXPECT_EQ(KennwortDialogOK(login), 1);
}

TEST_F(KennwortAendern, MitarbeiterErhaeltHashInBeidenSpalten) {
    MitarbeiterAnlegen(3, "Dora", KennwortAltform("dora"));
    MitarbeiterAnlegen(4, "Emil", KennwortAltform("emil"));
    Benutzer.Name = "003 - Dora";
    KennwortAendernForm form;
    KennwortAendernOeffnen(form);
    EXPECT_EQ(form.Benutzer, "003 - Dora");
    form.Kennwort = form.Kennwortbestaetigung = "d'Artagnan";
    ASSERT_EQ(KennwortAendernOK(form), 1);
    EXPECT_TRUE(meldungen.empty());

    Ergebnis e;
    // The same hash is written to both Password and Password2 of the current user's row only.
    ASSERT_EQ(ZEP_sqlite_get_table(dBase, "SELECT Password,Password2 FROM tblMitarbeiter WHERE ID_MA==3;", e), 0);
    ASSERT_EQ(e.nrow, 1);
    EXPECT_TRUE(IstKennwortHash(e.Feld(1, 0)));
    EXPECT_EQ(e.Feld(1, 0), e.Feld(1, 1));
    // The other staff member keeps the old password.
    ASSERT_EQ(ZEP_sqlite_get_table(dBase, "SELECT Password FROM tblMitarbeiter WHERE ID_MA==4;", e), 0);
    EXPECT_EQ(e.Feld(1, 0), KennwortAltform("emil"));

    KennwortForm alt{"003 - Dora", "dora"};
    // After the change the old password is refused and the new one, apostrophe included, is
    // accepted.
    EXPECT_EQ(KennwortDialogOK(alt), 0);
    KennwortForm neu{"003 - Dora", "d'Artagnan"};
    EXPECT_EQ(KennwortDialogOK(neu), 1);
}

TEST_F(KennwortAendern, AdministratorBleibtBeiFehlgeschlagenemSpeichern) {
    // A directory in the place of the settings file: no implementation can write it.
    std::filesystem::create_directory("Optionen.dat");
    Einstellungen.Kennwort = KennwortAltform("QXV");
    Benutzer.Name = "000 - Administrator";
    KennwortAendernForm form{"neues", "neues", ""};
    EXPECT_EQ(KennwortAendernOK(form), 0);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back().text, KENNWORT_NICHT_GESPEICHERT);
    // The in-memory administrator password stays as it was, so a change that cannot be saved
    // leaves the old password in force.
    EXPECT_EQ(Einstellungen.Kennwort, KennwortAltform("QXV"));
}

TEST_F(KennwortAendern, AdministratorKennwortInDieOptionendatei) {
    Einstellungen.Kennwort = KennwortAltform("QXV");
    Benutzer.Name = "000 - Administrator";
    KennwortAendernForm form;
    KennwortAendernOeffnen(form);
    EXPECT_EQ(form.Benutzer, "000 - Administrator");
    form.Kennwort = form.Kennwortbestaetigung = "Chef's Größe";
    ASSERT_EQ(KennwortAendernOK(form), 1);
    EXPECT_TRUE(meldungen.empty());

    // Saved at once: the next start reads the hash from the file.
    Einstellungen = EINSTELLUNGEN{};
    // The change is written to the file at once, so reading the file again yields the hash.
    ASSERT_EQ(OpenEinstellungFile("Optionen.dat"), 1);
    EXPECT_TRUE(IstKennwortHash(Einstellungen.Kennwort));
    KennwortForm login;
    KennwortDialogOeffnen(login);
    // Once the hash has replaced the factory password, nothing is pre-filled and QXV is refused.
    EXPECT_EQ(login.Kennwort, "") << "no longer the factory password";
    login.Kennwort = "QXV";
    EXPECT_EQ(KennwortDialogOK(login), 0);
    login.Kennwort = "Chef's Größe";
    EXPECT_EQ(KennwortDialogOK(login), 1);
}
