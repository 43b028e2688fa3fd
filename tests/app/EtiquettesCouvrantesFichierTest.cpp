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
#include "circuit/CSourceTensionCommandee.h"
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
    // A new document holding a source and a resistor, a label on their upper node, and
    // the ground.
    void NouveauCircuit() {
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        dessin_test::Dessin d(pilote->Schema());
        d.Dipole("CSourceTension", 0, 1);
        d.Dipole("CResistance", 1, 0);
        d.Etiquette(1);
        d.Masse(0);
        d.Construire();
    }
    // A new document, then the circuit file `nom` opened through the File menu, with no
    // message box left from before.
    void OuvrirDansUnNouveauDocument(const std::string& nom) {
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        boites.clear();
        fichiers = {Chemin(nom)};
        ASSERT_TRUE(Choisir("FichierOuvrir"));
    }
    // The elements of a circuit file's bytes `octets` written as an exported selection
    // ("ancien.exp.zqn"), then imported through the File menu into a new document.
    void ImporterCommeSelection(const std::string& octets) {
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
        ASSERT_NO_FATAL_FAILURE(NouveauCircuit());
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

        ASSERT_NO_FATAL_FAILURE(OuvrirDansUnNouveauDocument("ancien.zqn"));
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
        ASSERT_NO_FATAL_FAILURE(ImporterCommeSelection(octets));
        EXPECT_TRUE(boites.empty());
        EXPECT_EQ(NombreElements(), elements);
        EXPECT_EQ(fenetre->TexteMessage().toStdString(),
                  "The label " + notation + " was left out of the circuit: its text covered another label's anchor.");

        // Cut short, the same file is refused whole with the read-error message, and the
        // document stays as it was.
        const std::string importe = Donnees();
        {
            QFile f(QString::fromStdString(Chemin("court.zqn")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(octets.data(), static_cast<qint64>(octets.size() * 2 / 3));
        }
        reponses = {"NePasEnregistrer"};
        fichiers = {Chemin("court.zqn")};
        ASSERT_TRUE(Choisir("FichierOuvrir"));
        EXPECT_EQ(boites, std::vector<std::string>{"An error occurred when opening file.\nError 1709052"});
        EXPECT_EQ(Donnees(), importe);
        EXPECT_TRUE(pilote->Fichier().empty());
        boites.clear();
    }
}

// Two arrangements that earlier builds wrote, written here by the program's own writer
// from a circuit that holds them (put straight into the schema's group): a component's
// body over a free label's anchor, and a label on a crossing of two wires (the writer
// puts the label after them). Opened and imported through the File menu, the label is
// left out and named with why, the formula definition that used its notation is named
// too, everything else comes in, and the circuit switches on with no internal check.
TEST_F(EtiquettesCouvrantesFichier, ALabelUnderABodyOrOnACrossingIsLeftOut) {
    struct Cas {
        const char* nom;
        bool croisement;
        const char* classe;
        const char* raison;
    };
    const Cas cas[] = {
        {"resistor over a potential label", false, "CEtiquettePotentiel", "its anchor lay under a component."},
        {"point label on a crossing", true, "CEtiquettePoint", "its anchor lay on a crossing of wires."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(NouveauCircuit());
        Placer(c.classe, 40, 40);
        auto g = ElementsDuSchema();
        auto etiquette = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(g->Count()));
        ASSERT_NE(etiquette, nullptr);
        const std::string notation = etiquette->GetLitteral()->Notation();
        auto def = std::make_shared<CDonneesGrandeur>(nullptr);
        def->notation = "P";
        def->texteFormule = "2*" + notation;
        def->unite = "V";
        ASSERT_TRUE(pilote->Schema().NouvelleDefinitionGrandeur(def.get()));
        // What the file's other elements are.
        const int autres = NombreElements() - 1;
        std::vector<CElementSchemaPtr> ajoutes;
        if (c.croisement) {
            ajoutes.push_back(std::make_shared<CSegment>(CPosition(37, 40), CPosition(43, 40)));
            ajoutes.push_back(std::make_shared<CSegment>(CPosition(40, 37), CPosition(40, 43)));
        } else {
            auto r = std::dynamic_pointer_cast<CBloc>(pilote->Schema().NouvelElementSchema("CResistance"));
            r->DeplacerALaPosition(CPosition(40, 40));
            ajoutes.push_back(r);
        }
        for (const auto& e : ajoutes) g->Ajouter(e);
        fichiers = {Chemin("ancien.zqn")};
        ASSERT_TRUE(pilote->EnregistrerSous());
        for (const auto& e : ajoutes) g->Retirer(e);
        const std::string attendu = "The label " + notation + " was left out of the circuit: " + c.raison;

        ASSERT_NO_FATAL_FAILURE(OuvrirDansUnNouveauDocument("ancien.zqn"));
        EXPECT_TRUE(boites.empty());
        EXPECT_EQ(pilote->Fichier(), Chemin("ancien.zqn"));
        EXPECT_EQ(NombreElements(), autres + static_cast<int>(ajoutes.size()));
        EXPECT_FALSE(pilote->Schema().ContientLaNotation(notation));
        EXPECT_EQ(fenetre->TexteMessage().toStdString(),
                  attendu + " The formula of P uses a notation that was left out.");
        EXPECT_NO_THROW(AppuyerMarche());
        EXPECT_TRUE(boites.empty());

        // The same elements as an exported selection, imported.
        const std::string octets = Lire(Chemin("ancien.zqn"));
        ASSERT_NO_FATAL_FAILURE(ImporterCommeSelection(octets));
        EXPECT_TRUE(boites.empty());
        EXPECT_EQ(NombreElements(), autres + static_cast<int>(ajoutes.size()));
        EXPECT_EQ(fenetre->TexteMessage().toStdString(), attendu);
        EXPECT_NO_THROW(AppuyerMarche());
    }
}

// A controlled source whose control is a potential label's notation, in a file where a
// component's body lies over that label's anchor (written by the program's own writer):
// opened through the File menu, the label is left out and the caution names the source
// too; the source's control becomes "?", so that a potential label placed later with
// the notation that came free is no control of it.
TEST_F(EtiquettesCouvrantesFichier, ASourceWhoseControlIsLeftOutIsNamedAndLosesIt) {
    ASSERT_NO_FATAL_FAILURE(NouveauCircuit());
    Placer("CEtiquettePotentiel", 40, 40);
    auto g = ElementsDuSchema();
    auto etiquette = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(g->Count()));
    ASSERT_NE(etiquette, nullptr);
    const std::string notation = etiquette->GetLitteral()->Notation();
    auto source = std::dynamic_pointer_cast<CSourceTensionCommandee>(pilote->Schema().NouvelElementSchema("CSourceTensionCommandee"));
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->RenommerNotationCommande("?", notation));
    source->DeplacerALaPosition(CPosition(60, 20));
    ASSERT_TRUE(pilote->Schema().InsertionElement(source));
    const std::string gain = source->GetLitteral()->Notation();
    auto r = std::dynamic_pointer_cast<CBloc>(pilote->Schema().NouvelElementSchema("CResistance"));
    r->DeplacerALaPosition(CPosition(40, 40));
    g->Ajouter(r);
    fichiers = {Chemin("commande.zqn")};
    ASSERT_TRUE(pilote->EnregistrerSous());
    g->Retirer(r);

    ASSERT_NO_FATAL_FAILURE(OuvrirDansUnNouveauDocument("commande.zqn"));
    EXPECT_TRUE(boites.empty());
    EXPECT_FALSE(pilote->Schema().ContientLaNotation(notation));
    EXPECT_EQ(fenetre->TexteMessage().toStdString(),
              "The label " + notation + " was left out of the circuit: its anchor lay under a component. " +
                  "Controlled voltage source " + gain + " : its control " + notation + " was left out, it is now ?.");
    std::shared_ptr<CSourceTensionCommandee> lue;
    g = ElementsDuSchema();
    for (int k = 1; k <= g->Count(); ++k)
        if (auto s = std::dynamic_pointer_cast<CSourceTensionCommandee>(g->ElementNumero(k))) lue = s;
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(lue->NotationCommande(), "?");

    // A potential label placed at a free node takes the notation that came free; the
    // source's control stays "?".
    Placer("CEtiquettePotentiel", 20, 50);
    g = ElementsDuSchema();
    auto nouvelle = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(g->Count()));
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_EQ(nouvelle->GetLitteral()->Notation(), notation);
    EXPECT_EQ(lue->NotationCommande(), "?");
}
