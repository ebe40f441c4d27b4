/*
 * Keeps the ordered field list of one data file and reads or writes the value slot of each field.
 * Both ways of adding a field end in the same append, which derives the storage kind from the
 * field type and sets NumeroCampos to the new size of Campos. Lookups go by 1-based index or by
 * exact name and hand out copies, so changing a returned TCampo leaves the file untouched;
 * SetValor changes the stored one.
 */
#include "app/Fichero.h"

namespace vkt {

int TipoDatoDeCampo(int tipoCampo) {
    switch (tipoCampo) {
    case tcTexto: case tcContrasena: case tcDni: return 1;
    case tcNumero: case tcEnteroLargo: case tcImporte: case tcNumeroCorto: return 3;
    case tcBooleano: return 4;
    case tcMemo: return 5;
    case tcBlob: return 6;
    case tcEntero: case tcFecha: case tcOpciones: case tcHora: case tcAnoMes: case tcMesDia: return 2;
    default: return 0;
    }
}

void TFichero::AnadirCampo(const QString& nombre, const QString& descripcion, int indiceTipoCampo, bool clave,
                           int Tamano, int posicion) {
    // Catalogue codes run one above the enumeration: 1 becomes tcTexto (0) and 16 becomes tcDni
    // (15).
    if (indiceTipoCampo >= 1 && indiceTipoCampo <= 16) {
        AnadirCampo(nombre, descripcion, static_cast<TiposDeCampos>(indiceTipoCampo - 1), clave, Tamano, posicion);
        return;
    }
    // A code outside the enumeration: a text field without a storage kind.
    AnadirCampo(nombre, descripcion, tcTexto, clave, Tamano, posicion);
    // The call above has just appended the field, so back() is that field; its kind 1, derived
    // from tcTexto, is overwritten with 0.
    Campos.back().TipoDato = 0;
}

void TFichero::AnadirCampo(const QString& nombre, const QString& descripcion, TiposDeCampos tipoCampo, bool clave,
                           int Tamano, int posicion) {
    TCampo c;
    c.Posicion = posicion;
    c.Nombre = nombre;
    c.Descripcion = descripcion;
    c.TipoCampo = tipoCampo;
    c.TipoDato = TipoDatoDeCampo(tipoCampo);
    c.EsClave = clave;
    c.Tamano = Tamano;
    Campos.push_back(c);
    NumeroCampos = int(Campos.size());
}

int TFichero::UltimoDeNombre(const QString& nombre) const {
    for (int i = int(Campos.size()) - 1; i >= 0; --i)
        if (Campos[size_t(i)].Nombre == nombre) return i;
    return -1;
}

TCampo TFichero::GetCampo(int indice) const {
    // Callers count from 1: index 1 reads Campos[0], while 0 or size + 1 gives an empty TCampo.
    if (indice < 1 || indice > int(Campos.size())) return TCampo();
    return Campos[size_t(indice - 1)];
}

TCampo TFichero::GetCampo(const QString& nombre) const {
    const int i = UltimoDeNombre(nombre);
    return i < 0 ? TCampo() : Campos[size_t(i)];
}

TCampo TFichero::SetValor(const QString& nombre, const QVariant& valor) {
    const int i = UltimoDeNombre(nombre);
    if (i < 0) return TCampo();
    Campos[size_t(i)].Valor = valor;
    return Campos[size_t(i)];
}

TCampo TFichero::SetValor(int indice, const QVariant& valor) {
    if (indice < 1 || indice > int(Campos.size())) return TCampo();
    Campos[size_t(indice - 1)].Valor = valor;
    return Campos[size_t(indice - 1)];
}

QStringList TFichero::Claves() const {
    QStringList r;
    for (const TCampo& c : Campos)
        if (c.EsClave) r << c.Nombre;
    return r;
}

bool TFichero::EsClave(const QString& nombreCampo) const {
    for (const TCampo& c : Campos)
        if (c.EsClave && c.Nombre == nombreCampo) return true;
    return false;
}

}  // namespace vkt
