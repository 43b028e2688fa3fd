#include "core/App.h"

#include "core/CAssertion.h"
#include "core/CObjectCreator.h"

std::shared_ptr<CAssertion> App::assertion;
std::shared_ptr<CObjectCreator> App::createurObjet;
std::shared_ptr<CPreferencesZandrup> App::preferences;
CPilote* App::piloteActif_ = nullptr;
