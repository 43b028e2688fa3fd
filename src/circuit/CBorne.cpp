/*
 * Numbers terminals from one process-wide counter, copies them and prints them for a listing.
 */
#include "circuit/CBorne.h"

#include "core/CAssertion.h"
#include "platform/Texte.h"

int32_t CBorne::nouvelIDborne = 0;

CBorne::CBorne(int32_t x, int32_t y, int32_t idElement) {
    CreerID();
    i = x;
    j = y;
    IDelement = idElement;
}

std::shared_ptr<CPosition> CBorne::Clone() const {
    auto b = std::make_shared<CBorne>();
    CAssertion::ObjetExistant(b, CodeAssertion::kCreation);
    b->i = i;
    b->j = j;
    b->IDelement = IDelement;
    // The copy keeps the original's ID: default construction draws no number, so copying leaves
    // the counter as it was.
    b->IDborne = IDborne;
    return b;
}

void CBorne::CreerID() {
    nouvelIDborne += 1;
    IDborne = nouvelIDborne;
}

std::string CBorne::Listing() const {
    using platform::TexteEntier;
    return "Borne " + GenreListing() + ":   IDborne = " + TexteEntier(IDborne) + "   IDelement = " +
           TexteEntier(IDelement) + "   position = " + TexteEntier(i) + "," + TexteEntier(j) + platform::EndOfLine;
}
