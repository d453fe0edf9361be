// PictureBudget.cpp: the shared count of reserved bytes, and the wait for room in it.
#include "platform/pictures/PictureBudget.h"

#include <algorithm>
#include <utility>

namespace mastline {

PictureBudget::PictureBudget(std::int64_t totalBytes) : m_total(totalBytes) {}

std::optional<PictureBudget::Reservation> PictureBudget::Reserve(std::int64_t bytes)
{
    bytes = std::max<std::int64_t>(bytes, 0);
    if (bytes > m_total)
        return std::nullopt;
    std::unique_lock lock(m_lock);
    ++m_waiting;
    m_released.wait(lock, [&] { return m_held + bytes <= m_total; });
    --m_waiting;
    m_held += bytes;
    m_peak = std::max(m_peak, m_held);
    return Reservation(*this, bytes);
}

std::int64_t PictureBudget::Peak() const
{
    const std::lock_guard lock(m_lock);
    return m_peak;
}

int PictureBudget::Waiting() const
{
    const std::lock_guard lock(m_lock);
    return m_waiting;
}

void PictureBudget::Give(std::int64_t bytes)
{
    {
        const std::lock_guard lock(m_lock);
        m_held -= bytes;
    }
    m_released.notify_all();
}

PictureBudget::Reservation::Reservation(Reservation&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr)), m_bytes(std::exchange(other.m_bytes, 0))
{
}

PictureBudget::Reservation& PictureBudget::Reservation::operator=(Reservation&& other) noexcept
{
    if (this != &other) {
        Release();
        m_budget = std::exchange(other.m_budget, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

PictureBudget::Reservation::~Reservation()
{
    Release();
}

bool PictureBudget::Reservation::TryGrow(std::int64_t bytes)
{
    bytes = std::max<std::int64_t>(bytes, 0);
    const std::lock_guard lock(m_budget->m_lock);
    if (m_budget->m_held + bytes > m_budget->m_total)
        return false;
    m_budget->m_held += bytes;
    m_budget->m_peak = std::max(m_budget->m_peak, m_budget->m_held);
    m_bytes += bytes;
    return true;
}

void PictureBudget::Reservation::Release()
{
    if (m_budget)
        m_budget->Give(std::exchange(m_bytes, 0));
    m_budget = nullptr;
}

} // namespace mastline
