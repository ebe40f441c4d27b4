#pragma once
// The forms of works, service contracts and delivery routes in the table of
// forms, by option number; each part registers its own.
namespace vkt {

// Customer works, vehicles, the works projects, their reports and certifications.
void RegistrarObras();
// Service contracts and the monthly contract run.
void RegistrarIgualas();
// Delivery routes, deliverers and the route run.
void RegistrarRutas();

}  // namespace vkt
