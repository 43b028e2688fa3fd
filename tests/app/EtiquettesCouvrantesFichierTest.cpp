// A circuit file written before a label was refused for covering another label's
// anchor, opened and imported through the circuit window's File menu: everything else
// of the file comes in, that label is left out and named in the window's message
// panel, and switching the circuit on reaches no internal check. A damaged copy of
// the same file is still refused whole with its message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include <string>

#include "common/ImagesEssai.h"
#include "../analysis/DessinCircuit.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CLitteral.h"
#include "circuit/CGroupe.h"
#include "core/CAssertion.h"

using namespace fenetre_test;

namespace {

class EtiquettesCouvrantesFichier : public FenetreInstrumentsTest {
protected:
    // The schema's element group itself, through which the test writes a label that
    // the schema would refuse (as an earlier build let it stand).
    std::shared_ptr<CGroupe> ElementsDuSchema() const {
        std::shared_ptr<CGroupe> g;
        std::shared_ptr<CListeLitteraux> l;
        pilote->Schema().DonneesAnalyseStructure(g, l, nullptr);
        return g;
    }
    // The switch-on button pressed as the user does.
    void AppuyerMarche() {
        fenetre->Event_EnableMenuItems();
        QAction* b = fenetre->Bouton("boutonONOFF");
        ASSERT_NE(b, nullptr);
        b->trigger();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(EtiquettesCouvrantesFichier, TheCoveringLabelIsLeftOutAndTheRestOpens) {
    struct Cas {
        const char* nom;
        const char* couverte;    // the label whose anchor is covered, at a free node
        const char* couvrante;   // the label whose text covers it
        bool enPremier;          // the covering label first in the file
        bool allume;             // the circuit then switches on
    };
    // A point label off the circuit is no pole and the circuit switches on; a potential
    // label off the circuit names no potential and the switch-on is refused with its
    // message (before labels were refused, its covered anchor reached an internal check).
    const Cas cas[] = {
        {"covered point label, covering label last", "CEtiquettePoint", "CEtiquettePotentiel", false, true},
        {"covered potential label, covering label first", "CEtiquettePotentiel", "CEtiquettePoint", true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        dessin_test::Dessin d(pilote->Schema());
        d.Dipole("CSourceTension", 0, 1);
        d.Dipole("CResistance", 1, 0);
        d.Etiquette(1);
        d.Masse(0);
        d.Construire();
        Placer(c.couverte, 40, 40);
        const std::string sain = Donnees();
        const int elements = NombreElements();
        // Anchored at (38, 42), a label's text covers (40, 40): the schema refuses it.
        auto couvrante = std::dynamic_pointer_cast<CBloc>(pilote->Schema().NouvelElementSchema(c.couvrante));
        ASSERT_NE(couvrante, nullptr);
        couvrante->DeplacerALaPosition(CPosition(38, 42));
        ASSERT_FALSE(pilote->Schema().InsertionElement(couvrante));
        const std::string notation = couvrante->GetLitteral()->Notation();
        // Written by the program's own writer as an earlier build had it in its circuit.
        auto g = ElementsDuSchema();
        std::vector<CElementSchemaPtr> avant;
        for (int k = 1; k <= g->Count(); ++k) avant.push_back(g->ElementNumero(k));
        g->Reset();
        if (c.enPremier) g->Ajouter(couvrante);
        for (const auto& e : avant) g->Ajouter(e);
        if (!c.enPremier) g->Ajouter(couvrante);
        fichiers = {Chemin("ancien.zqn")};
        ASSERT_TRUE(pilote->EnregistrerSous());
        ASSERT_NE(Lire(Chemin("ancien.zqn")).find(notation), std::string::npos);
        g->Retirer(couvrante);

        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        boites.clear();
        fichiers = {Chemin("ancien.zqn")};
        ASSERT_TRUE(Choisir("FichierOuvrir"));
        EXPECT_TRUE(boites.empty());
        EXPECT_EQ(pilote->Fichier(), Chemin("ancien.zqn"));
        EXPECT_EQ(NombreElements(), elements);
        EXPECT_EQ(Donnees(), sain);   // every other element, as it was written
        EXPECT_FALSE(pilote->Schema().ContientLaNotation(notation));
        EXPECT_EQ(fenetre->TexteMessage().toStdString(),
                  "The label " + notation + " was left out of the circuit: its text covered another label's anchor.");
        testsupport::GarderImage(fenetre->grab(), c.enPremier ? "etiquette_ecartee_2.png" : "etiquette_ecartee_1.png");
        EXPECT_NO_THROW(AppuyerMarche());
        EXPECT_EQ(pilote->LeCircuitEstAllume(), c.allume) << fenetre->TexteMessage().toStdString();

        // Imported from an exported selection holding the same elements.
        const std::string octets = Lire(Chemin("ancien.zqn"));
        CObjectStream t(octets);
        const std::string entete = t.ReadText();
        CObjectStream e("");
        e.WriteText(AppZandrup::EnTeteFichier(CMarquot::kTypeExport));
        e.Close();
        {
            const std::string exportation = e.GetStreamText() + octets.substr(4 + entete.size());
            QFile f(QString::fromStdString(Chemin("ancien.exp.zqn")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(exportation.data(), static_cast<qint64>(exportation.size()));
        }
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        fichiers = {Chemin("ancien.exp.zqn")};
        ASSERT_TRUE(Choisir("FichierImporter"));
        EXPECT_TRUE(boites.empty());
        EXPECT_EQ(NombreElements(), elements);
        EXPECT_EQ(fenetre->TexteMessage().toStdString(),
                  "The label " + notation + " was left out of the circuit: its text covered another label's anchor.");

        // Cut short, the same file is refused whole with the read-error message.
        {
            QFile f(QString::fromStdString(Chemin("court.zqn")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(octets.data(), static_cast<qint64>(octets.size() * 2 / 3));
        }
        reponses = {"NePasEnregistrer"};
        fichiers = {Chemin("court.zqn")};
        ASSERT_TRUE(Choisir("FichierOuvrir"));
        EXPECT_EQ(boites, std::vector<std::string>{"An error occurred when opening file.\nError 1709052"});
        EXPECT_TRUE(pilote->Schema().SchemaVide());
        EXPECT_TRUE(pilote->Fichier().empty());
        boites.clear();
    }
}
