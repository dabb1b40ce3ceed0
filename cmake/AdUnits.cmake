# Advertising unit identifiers: build settings compiled into the game.
# Slot k serves level k of every category; one unit serves the rewarded video.
foreach(k RANGE 1 10)
  set(TENRING_AD_SLOT${k} "tenring-interstitial-slot${k}" CACHE STRING "Ad unit of interstitial slot ${k}")
endforeach()
set(TENRING_AD_REWARDED "tenring-rewarded-video" CACHE STRING "Ad unit of the rewarded video")
set(TENRING_AD_REWARD_AMOUNT 50 CACHE STRING "Coins granted by the simulated network's rewarded video")
