// QtArguments.cpp: a stable argv for QApplication.
#include "forms/QtArguments.h"

namespace mastline {

QtArguments::QtArguments(const char* programPath, std::string instanceName)
    : m_path(programPath ? programPath : ""),
      m_instanceName(std::move(instanceName)), m_values {m_path.data(), m_nameOption.data(),
                                                         m_instanceName.data(), nullptr}
{
}

} // namespace mastline
