#pragma once
// Print-model files and the print-model record. A model's layout file lies in
// the program folder: model 5 is "VKTGES.RAV", model n "VKTGES" plus its
// number in three digits plus ".RAV"; designed reports of a model with a name
// are in the "REPORTS" folder ("VKTGES_MandatoCORE.fr3",
// "VKTGES003_MandatoCORE.fr3"). Layout files are in the report layer's own
// format (platform/report/Modelo.h); their code is the model's layout code.
#include <QString>

namespace vkt {

// The print-model record last loaded (data file 124).
struct RParametrosImpresion {
    int Codigo = 0;
    bool Cargado = false;
    int CopiasAlb = 0, CopiasFac = 0, CopiasPRE = 0, CopiasPED = 0;
    int ModeloImpreso = 0;
    bool PedidoValorado = false, AlbaranValorado = false;
    bool PresupuestoConFotoGen = false;
    bool SIPDF = false, SiMail = false;
    bool ImprimirCabecera = true;
    bool SiimpRepresentante = false;
    bool ImpLotesEnFacturas = false, NoImpCantidadLotes = false;
    bool EnvioOutLook = false, AutoEnviar = false;
};
RParametrosImpresion& ParametrosImpresion();

// Windows paths of a model's layout file and of a designed report.
QString RutaInformeRave(int Modelo);
QString RutaInformeFastReport(int Modelo, const QString& Nombre);

// Sets the model's layout file as the project the next documents print with;
// a missing file shows "No se puede cargar el fichero de impresión" /
// "Pongase en Contacto con su proveedor" and answers false.
bool CargarInformeRave(int Modelo);
// Loads a designed report of the model; a missing file (or a name that is not
// a plain file name) shows the message with "Póngase en contacto con su
// proveedor" and answers false.
bool CargarInformeFastReport(int Modelo, const QString& Nombre);

// Whether the layout file of model Modelo (three digits, model 5 included)
// exists, and its layout options: code 10 or more prints photographs, tens
// digit 2 prints as a letter, units digit 1 is a pre-printed format. All
// options false when the file is missing or unreadable, and for model 18.
bool LeerCodigoModeloRave(int Modelo, bool& SiPreimpreso, bool& SiPresupuestoFoto, bool& SiPresupuestoCarta);
// The layout options a layout code declares (the rule above): 21 all three,
// 20 photographs and letter, 10 photographs, 1 pre-printed, 0 none.
void OpcionesCodigoModelo(int Codigo, bool& SiPreimpreso, bool& SiPresupuestoFoto, bool& SiPresupuestoCarta);

// Loads record CodigoModelo of data file 124 into ParametrosImpresion().
void CargarParametrosImpresion(int CodigoModelo);

// The model-number rules shared with the program parameters: SiMail for
// models 5, 7, 8, 14 to 17, 19 and 100 or more; SIPDF for the same but 7 and 8.
bool ModeloConPDF(int Modelo);
bool ModeloConCorreo(int Modelo);

}  // namespace vkt
