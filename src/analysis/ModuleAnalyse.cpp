#include "analysis/ModuleAnalyse.h"

#include <memory>

#include "analysis/CFabriqueModelesAnalyse.h"

namespace ModuleAnalyse {

void EnregistrerClasses() { IFabriqueModeles::Installer(std::make_shared<CFabriqueModelesAnalyse>()); }

} // namespace ModuleAnalyse
