#pragma once
// The readers of outside input, each as a function of one input that returns
// normally for any bytes: a refusal (db::ErrorBD) is a normal outcome; a
// crash, a sanitizer report or a broken property (std::abort) is a finding.
// libFuzzer drives them in the clang build (scripts/fuzz.sh); the normal
// build replays their corpus and reproducers as test cases.
#include <cstddef>
#include <cstdint>

namespace vkt::fuzz {

using FuncionObjetivo = int (*)(const uint8_t* Datos, size_t Tamano);

struct Objetivo {
    const char* Nombre;
    FuncionObjetivo Funcion;
};

int Configuracion(const uint8_t* Datos, size_t Tamano);   // settings files
int PaginaCodigos(const uint8_t* Datos, size_t Tamano);   // Windows-1252 both ways
int ExpresionFiltro(const uint8_t* Datos, size_t Tamano); // in-memory filter expressions
int Consulta(const uint8_t* Datos, size_t Tamano);        // field, order and condition lists
int Rtf(const uint8_t* Datos, size_t Tamano);             // rich-text memos
int Zip(const uint8_t* Datos, size_t Tamano);             // archive extraction
int Modelo(const uint8_t* Datos, size_t Tamano);          // layout files
int HojaCalculo(const uint8_t* Datos, size_t Tamano);     // spreadsheet writer
int Libro(const uint8_t* Datos, size_t Tamano);           // spreadsheet reader (.xlsx, .ods, .xls)
int Facturae(const uint8_t* Datos, size_t Tamano);        // received Facturae invoices
int Eancom(const uint8_t* Datos, size_t Tamano);          // EANCOM order files
int Remesa(const uint8_t* Datos, size_t Tamano);          // bank-file writers on random receipts
int Informes(const uint8_t* Datos, size_t Tamano);        // the user's saved listings file
int Tienda(const uint8_t* Datos, size_t Tamano);          // the online shop's answers
int FacturaeCompra(const uint8_t* Datos, size_t Tamano);  // a received Facturae as a purchase invoice
int CopiaEntradas(const uint8_t* Datos, size_t Tamano);   // a backup's entry names on restore
int Escaner(const uint8_t* Datos, size_t Tamano);         // the scanning program's output

inline constexpr Objetivo kObjetivos[] = {
    {"configuracion", Configuracion}, {"pagina_codigos", PaginaCodigos}, {"expresion_filtro", ExpresionFiltro},
    {"consulta", Consulta},           {"rtf", Rtf},                      {"zip", Zip},
    {"modelo", Modelo},               {"hoja_calculo", HojaCalculo},     {"libro", Libro},
    {"facturae", Facturae},           {"eancom", Eancom},                {"remesa", Remesa},
    {"informes", Informes},           {"tienda", Tienda},                {"facturae_compra", FacturaeCompra},
    {"copia_entradas", CopiaEntradas}, {"escaner", Escaner},
};

}  // namespace vkt::fuzz
