#pragma once
// Export macro of the control library (libQuorvane.so).

#include <QtCore/qglobal.h>

#if defined(QUORVANE_LIBRARY)
#define QUORVANE_EXPORT Q_DECL_EXPORT
#else
#define QUORVANE_EXPORT Q_DECL_IMPORT
#endif
