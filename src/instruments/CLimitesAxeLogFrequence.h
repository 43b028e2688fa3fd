#pragma once
// The decade limits of a logarithmic frequency axis, carried between the axis, the
// Bode graph and instrument, the Bode panel and the limits dialog: the lower and upper
// decade indexes (k for 10^k Hz, from -3 to 8), the most decades the axis can show
// at its length, and the flag the dialog sets when the user changed the limits.
#include <cstdint>
#include <memory>

class CLimitesAxeLogFrequence {
public:
    // The only maker: nullptr unless -3 <= inf < sup <= 8 and 1 <= nMax <= 11.
    static std::shared_ptr<CLimitesAxeLogFrequence> NouvellesLimitesAxeLogFrequence(int32_t inf, int32_t sup,
                                                                                    int32_t nMax);

    CLimitesAxeLogFrequence(int32_t inf, int32_t sup, int32_t nMax);
    virtual ~CLimitesAxeLogFrequence() = default;

    virtual std::shared_ptr<CLimitesAxeLogFrequence> Clone() const;
    virtual bool IdentiquesA(const CLimitesAxeLogFrequence& limites) const;
    virtual int32_t GetLimiteInf() const { return indexLimiteInf; }
    virtual int32_t GetLimiteSup() const { return indexLimiteSup; }
    // Stores the two indexes and answers True when they are acceptable: lower from
    // -3 to 7, upper from -2 to 8, lower below upper, span within the capacity.
    virtual bool ChangementDesLimites(int32_t inf, int32_t sup);
    virtual int32_t GetNombreDeDecadesMax() const { return nombreMaxDecades; }

    int32_t indexLimiteSup = 0;
    int32_t nombreMaxDecades = 0;
    int32_t indexLimiteInf = 0;
    bool modifiees = false;
};
