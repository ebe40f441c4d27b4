#pragma once
// The guard every test program runs under (its main installs it): a message
// or question while a connection of a database is inside a transaction is not
// shown, and fails the test with its text. Nothing may ask the user while it
// holds a transaction open.

namespace vkt::test {

void InstalarGuardaTransacciones();

}  // namespace vkt::test
