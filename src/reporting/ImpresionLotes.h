#pragma once
// The batch print and e-mail windows of the sales documents, one design for
// three kinds: TF47 "Impresión de albaranes de Ventas" (option 47, delivery
// notes), TF57 "Impresión de Presupuestos de Ventas" (option 57, quotations)
// and TF58 "Impresión de Pedidos de Ventas" (option 58, customer orders).
// Each document of the selection goes to its print process with the model,
// copies and valued (or without-VAT) flag worked out here; what differs
// between the kinds is a table (RLoteDocumentos).
#include <QString>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "rules/DatosImpresion.h"

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;

struct RLoteDocumentos {
    ClaseDocumento Tipo;  // tdAlbaran, tdPresupuesto or tdPedido
    const char* Objeto;         // object name of the window ("F47")
    const char* Ventana;        // window title
    int Fichero;
    const char* Orden;
    const char* Campos;         // fields read besides the key
    const char* Grupo1;         // the two group boxes
    const char* Grupo2;
    const char* AyudaBoton2;
    const char* TituloImprimir, *TituloEnviar;  // progress titles
    const char* LineaImprimir, *LineaEnviar;    // progress line prefixes
    const char* Asunto;         // e-mail subject prefix
    const char* Documento;      // "El Albarán "
    const char* SinModelo1, *SinModelo2;
    const char* CampoModelo;    // the row's print-model code when printing by series
    const char* CampoCopias;    // the customer's copies
    const char* CampoValorado;  // the customer's inversion of the valued default; nullptr: SINIVA
};

class TImpresionDocumentosLote : public TFormulario {
public:
    TImpresionDocumentosLote(const RLoteDocumentos& Datos, QWidget* padre);
    const RLoteDocumentos& Datos;
    // The rows of the window (year and series only where the kind has them).
    static std::vector<CampoFormulario> Campos(const RLoteDocumentos& Datos);
    // 1 the print run, 2 the e-mail run (after the checks of the kind).
    void Barra1Funcion(int Funcion);
    void Emitir(bool EnvioMail);
    void SerieSalidaconCambio();

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Ano = nullptr, *Inicial = nullptr, *Final = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Cliente = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

class TF47 : public TImpresionDocumentosLote {
public:
    static const RLoteDocumentos kDatos;
    explicit TF47(QWidget* padre = nullptr) : TImpresionDocumentosLote(kDatos, padre) {}
};

class TF57 : public TImpresionDocumentosLote {
public:
    static const RLoteDocumentos kDatos;
    explicit TF57(QWidget* padre = nullptr) : TImpresionDocumentosLote(kDatos, padre) {}
};

class TF58 : public TImpresionDocumentosLote {
public:
    static const RLoteDocumentos kDatos;
    explicit TF58(QWidget* padre = nullptr) : TImpresionDocumentosLote(kDatos, padre) {}
};

}  // namespace vkt
