# Runs the zandrup program under the offscreen platform with a private
# configuration folder: the first run creates the preferences file with the
# defaults; the second reads a changed file and writes it back in key order; the
# third runs on a screen of exactly the least accepted size, 630 x 549.
file(REMOVE_RECURSE ${DOSSIER})
file(MAKE_DIRECTORY ${DOSSIER})
file(CHMOD ${DOSSIER} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(PREFS "${DOSSIER}/Zandrup 2.5 Prefs")

function(lancer)
  set(plateforme offscreen)
  if(ARGC GREATER 0)
    set(plateforme "offscreen:configfile=${ARGV0}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "QT_QPA_PLATFORM=${plateforme}" XDG_CONFIG_HOME=${DOSSIER}
                          XDG_RUNTIME_DIR=${DOSSIER} ZANDRUP_FERMER_APRES_DEMARRAGE=1 ${EXE}
                  RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zandrup ended with ${rc}")
  endif()
endfunction()

lancer()
if(NOT EXISTS "${PREFS}")
  message(FATAL_ERROR "no preferences file was created")
endif()
file(READ "${PREFS}" contenu)
string(CONCAT attendu
  "normeSchema:normeUS\nquadrillageSchema:false\ncouleurQuadrillageSchema:232,239,245\n"
  "representationMesure:Appareil\nnombreChiffresSignificatifs:3\nquadrillageGraphe:true\n"
  "couleurQuadrillageGraphe:232,239,245\ndessinerBornesComposants:true\nanglesAffichesEnDegre:true\n"
  "quadrillageOscillo:true\ncouleurQuadrillageOscillo:192,192,192\ncouleurFondOscillo:250,254,254\n")
if(NOT contenu STREQUAL attendu)
  message(FATAL_ERROR "default preferences file differs:\n${contenu}")
endif()

# The recent files that still exist are kept (the missing /a/b.zqn is dropped).
file(WRITE "${DOSSIER}/c.zqn" "")
file(WRITE "${PREFS}" "fichierRecent:/a/b.zqn\nfichierRecent:${DOSSIER}/c.zqn\nnombreChiffresSignificatifs:12\nnoise\nnormeSchema:normeEU\n")
lancer()
file(READ "${PREFS}" contenu)
string(REPLACE "nombreChiffresSignificatifs:3" "nombreChiffresSignificatifs:6" attendu "${attendu}")
string(REPLACE "normeSchema:normeUS" "normeSchema:normeEU" attendu "${attendu}")
string(APPEND attendu "fichierRecent:${DOSSIER}/c.zqn\n")
if(NOT contenu STREQUAL attendu)
  message(FATAL_ERROR "preferences file not written back as expected:\n${contenu}")
endif()

file(WRITE "${DOSSIER}/ecran.json"
  "{\"screens\":[{\"name\":\"s\",\"x\":0,\"y\":0,\"width\":630,\"height\":549,"
  "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
lancer("${DOSSIER}/ecran.json")
