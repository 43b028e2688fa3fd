#pragma once
// The question asked before a modified document is replaced or closed: "Save before
// closing ?" with "Don't save", "Cancel" and "Save". It only collects the answer in
// `choixUtilisateur`: "Enregistrer", "NePasEnregistrer" or "Annuler".
#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

class DialogueSauverAvantDeFermer : public QDialog {
    Q_OBJECT
public:
    explicit DialogueSauverAvantDeFermer(QWidget* parent = nullptr);

    QPushButton* BoutonNePasEnregistrer() const { return boutonNePasEnregistrer; }
    QPushButton* BoutonEnregistrer() const { return boutonEnregistrer; }
    QPushButton* BoutonAnnuler() const { return boutonAnnuler; }
    QLabel* StaticTextNomApplication() const { return nomApplication; }

    std::string choixUtilisateur;

protected:
    void reject() override;   // Escape presses Cancel only while it is shown

private:
    void Repondre(const char* choix);

    QPushButton* boutonNePasEnregistrer;
    QPushButton* boutonEnregistrer;
    QPushButton* boutonAnnuler;
    QLabel* nomApplication;
};
