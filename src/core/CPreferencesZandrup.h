#pragma once
// The user preferences, each held as the text it has in the preferences file and
// converted on each read.
#include <string>

class CPreferencesZandrup {
public:
    CPreferencesZandrup() = default;
    virtual ~CPreferencesZandrup() = default;

    // Significant digits of displayed values, kept within 3 to 6.
    int nombreChiffresSignificatifs() const;
    void SetNombreChiffresSignificatifs(int n);
    // True when angles and phases are shown in degrees.
    bool anglesAffichesEnDegre() const;
    void SetAnglesAffichesEnDegre(bool b);

private:
    std::string pNombreChiffresSignificatifs = "3";
    std::string pAnglesAffichesEnDegre = "true";
};
