#pragma once
// The algebra engine's process-wide module: quantity-kind tables, engine state,
// error codes, the engine-use bracket and the expression builders.
