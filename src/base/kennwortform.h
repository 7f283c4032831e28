// The stored forms of the passwords of the administrator and the staff, how a typed password is
// checked against them, and the texts every password dialog shows.
#pragma once

#include <string>
#include <string_view>

namespace lumora {

// ---- Stored forms -------------------------------------------------------------------------
//
// New passwords are stored as Argon2id hashes in libsodium's text form ("$argon2id$..."), about
// 100 ASCII characters, so they fit the 128-byte settings field and the staff columns. Data of
// older installations holds the old form: every byte of the password plus 12 (modulo 256),
// then one byte 12. Both are accepted when checking; only the hash is ever written.

// The old stored form of kennwort. Kept for reading old data and for tests; nothing stores it.
std::string KennwortAltform(std::string_view kennwort);
// Reads the old form: subtracts 12 from every byte up to the end mark (a byte 12).
std::string KennwortAltformLesen(std::string_view gespeichert);

// The Argon2id form of kennwort; empty when hashing failed (out of memory).
std::string KennwortSpeicherform(std::string_view kennwort);
// True when the stored text is an Argon2id hash rather than the old form.
bool IstKennwortHash(std::string_view gespeichert);
// True when the stored text means "no password": empty, or an old form that reads as empty.
bool KennwortLeer(std::string_view gespeichert);
// True when eingabe (UTF-8, as typed) is exactly the stored password. An empty stored field
// matches only an empty input. Old forms written by the Windows-1252 program also match the
// typed text's Windows-1252 bytes, and an old form that passed through the Windows-1252 to
// UTF-8 conversion of the settings file is read back to its bytes first.
bool KennwortPruefen(std::string_view gespeichert, std::string_view eingabe);

// The entry of the administrator in the login list.
extern const char* const ADMINISTRATOR_EINTRAG;
// The password of a new installation's settings; the login field is pre-filled with it.
extern const char* const WERKSKENNWORT;
extern const char* const KENNWORT_FALSCH;
extern const char* const KENNWORT_ZU_KURZ;
extern const char* const KENNWORT_UNGLEICH;
extern const char* const KENNWORT_NICHT_GESPEICHERT;

} // namespace lumora
