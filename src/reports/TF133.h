#pragma once
// TF133, "Introducción de agencias de transporte" (option 133, with the
// company's transport switch): the transport agencies of data file 111, one
// master record each with its address, phones, mail and remarks.
#include <QUrl>
#include <functional>

#include "masters/FormularioTabla.h"

namespace vkt {

const DefTablaPequena& DefinicionAgencias();

// Where the mail button hands its address (the desktop's mail program by
// default); tests put their own.
extern std::function<void(const QUrl&)> AbrirCorreoAgencia;

// The message to the agency's address: a mailto URL with the address as its
// encoded path, "mailto:" alone for an empty one.
QUrl DireccionCorreoAgencia(const QString& Correo);

}  // namespace vkt
