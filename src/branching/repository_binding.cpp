#include "branching/repository_binding.h"

#include "provider/not_implemented.h"

namespace harbrook::branching {

bool ReadBinding(provider::CSccProvider&, RepositoryBinding&) {
    return provider::NotImplemented();
}
std::string PredictRootModule(provider::CSccProvider&, const std::string&, const std::string&,
                              const std::string&) {
    return {};
}
std::string PredictDefaultModule(const std::string&, bool) {
    return {};
}
bool ConfirmPrediction(const RepositoryBinding&, ui::Hwnd) {
    return provider::NotImplemented();
}
bool CheckDefaultModules(provider::CSccProvider&, const RepositoryBinding&, bool, bool, ui::Hwnd) {
    return provider::NotImplemented();
}
bool SaveBinding(provider::CSccProvider&, RepositoryBinding&, const AskToSave&, ui::Hwnd) {
    return provider::NotImplemented();
}

}  // namespace harbrook::branching
