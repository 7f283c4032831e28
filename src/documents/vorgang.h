// Sales documents: the parts the other modules need before the document editor exists.
#pragma once

namespace lumora {
class ListGrid;
}

namespace lumora {

// Deletes a document with its positions; its cash bookings stay, detached from it. Stock is not
// touched. Returns 0 on success, else SQLite's code (already reported).
int DeleteRechnungRecord(int id_r);

// Connects the document module to the article and customer modules: a deleted article's
// positions stay as text; (KundenVorgangsAnbindung) an address's
// invoices are counted here, deleting an address deletes its documents with their positions, and
// a changed address or delivery address is written into its open documents. Called once at start.
void VorgangBeobachterAnmelden();


// Moves a document to another address: its address block is emptied. Returns 1 when moved (the
// success message shown).
int VorgangUebertragen(int id_r, int neuerKunde);

// The page "Gekaufte Artikel" of an address: the articles of its invoices.
void GekaufteArtikelListeAnlegen(ListGrid& grid);
void AddAllGekaufteArtikelInList(ListGrid& grid, int id_k);

} // namespace lumora
