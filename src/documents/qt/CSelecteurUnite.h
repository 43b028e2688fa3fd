#pragma once
// The unit chooser: a contextual menu of the units in which a value of a quantity
// kind may be written (one row per decimal prefix of the kind's range, such as pF
// ... F), or "NPN" / "PNP" (code -2), or the texts of a list given once (code -3).
// The row chosen is read back from `itemChoisi` right after `Open`.
#include <QMenu>

#include <cstdint>
#include <string>
#include <vector>

class CSelecteurUnite : public QMenu {
public:
    static constexpr int32_t kListe = -3;
    static constexpr int32_t kTransistor = -2;

    explicit CSelecteurUnite(QWidget* parent = nullptr);

    int32_t grandeur() const { return pGrandeur; }
    // Rebuilds the rows for the code (a kind code the same as the current one keeps
    // them; -3 always rebuilds from the list) and clears `itemChoisi`.
    void SetGrandeur(int32_t code);
    // The list of the next -3 menu (serves one choice).
    void SetListe(const std::vector<std::string>& liste);
    // Shows the menu at the mouse; a chosen row is in `itemChoisi` on return.
    void Open();
    // A row was chosen.
    void Event_Action(const std::string& texte);
    // The rows' texts, in order.
    std::vector<std::string> Rangees() const;

    std::string itemChoisi;

private:
    void AjouterRangee(const std::string& texte);

    int32_t pGrandeur = 0;
    std::vector<std::string> maListe;
};
