// How an address is contacted and addressed: the contact diary, the delivery address, the
// address block that documents copy, and moving a document to another customer.
#pragma once

#include <string>

namespace lumora {

class ListGrid;

// The address block a document of this kind prints (lines separated by '\n'). A delivery note
// takes a stored delivery address of more than 10 characters as it is. A missing address is
// reported and gives an empty text.
std::string GetKundenadresseforVorgang(const std::string& art, int id_k);

// The contact dialog.
struct KontaktForm {
    std::string Datum, Bemerkung, Mitarbeiter;
};

// A new contact: today, by the logged-in user.
KontaktForm KontaktNeu();

void KontaktListeAnlegen(ListGrid& grid);
void AddAllKundenkontaktInList(ListGrid& grid, int id_k);
// A contact needs a real date (written back as dd.mm.yyyy); otherwise the message and 0.
int KontaktPruefen(KontaktForm &form);
// Saves a contact of the address (id_kk 0: new) and sets the address's last contact to today.
// Returns SQLite's code; a contact that fails KontaktPruefen writes nothing and gives 1.
int GetKundenkontaktRecord(const KontaktForm& form, int id_k, int id_kk);
// Loads a contact into the form; returns 1 when found.
int SetKundenkontaktRecord(KontaktForm& form, int id_kk);
// "&Ändern" needs a selected row: returns 0 after the message when none is selected.
int KontaktAendernPruefen(int id_kk);
// Deletes after the question; returns 1 when deleted.
int DeleteKundenkontakteRecord(int id_kk);
// The address id_k (-1: MyProg.Kundennr) was contacted today (UTC date).
[[nodiscard]] int SetKundeLKontakt(int id_k = -1);

// The delivery address of an address.
std::string SetLieferadresse(int id_k);
// Saves it and rewrites the address block of the address's open delivery notes.
int GetLieferadresse(const std::string& text, int id_k);

} // namespace lumora
