#pragma once
// The read-only, multi-line text field of the message views, without scroll bars,
// which tells how tall it must be to show its whole text at its present width.
#include <QTextEdit>

class CChampTexte : public QTextEdit {
public:
    explicit CChampTexte(QWidget* parent = nullptr);
    void Event_Open();
    // The height in pixels the whole text needs; 0 for an empty text.
    int HauteurTexte() const;
    int TailleTexte() const { return taille; }
    void SetTailleTexte(int s);

private:
    int taille = 12;
};
