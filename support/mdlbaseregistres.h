#pragma once
// Reading one string value of the registry.

#include "platform/shellfolders.h"

#include <QString>

// The value without its blanks at both ends; the empty text when the key or
// the value does not exist.
QString RegReadString(RegistryHive hive, const QString& subKey, const QString& valueName);
