#pragma once

#include <QTemporaryDir>

namespace netprot::monkey {

// Before the application is made: unless another platform is named, the driver runs on the
// offscreen platform with a screen of 1600 x 1000, on which the whole diagram shows. The
// folder keeps the platform's description and must live as long as the application. The
// platform's notes on what it cannot do are not printed.
void UseDriverScreen(const QTemporaryDir& folder);

}  // namespace netprot::monkey
