#pragma once

#include <functional>
#include <memory>
#include <string>

namespace marvisto {

class Cuevane;

using CuevaneLoadedHandler = std::function<void(std::shared_ptr<Cuevane>)>;

// Reads and writes documents; Load calls onLoaded before it returns.
class CuevaneDataService {
 public:
  virtual ~CuevaneDataService();

  virtual void Load(const std::string& path, const CuevaneLoadedHandler& onLoaded) = 0;
  virtual void Save(const std::string& path, const Cuevane* document) = 0;
};

}  // namespace marvisto
