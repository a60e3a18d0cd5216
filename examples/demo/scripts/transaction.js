// A kitchen's purse: orders are settled one at a time, refused when the coins do not reach.
(function () {
    'use strict';
    let coins = 100;
    const orders = [
        { item: 'tomatoes', price: 15 },
        { item: 'copper pan', price: 40 },
        { item: 'stone oven', price: 120 },
        { item: 'apron', price: 10 },
    ];
    globalThis.Transaction = {
        get coins() { return coins; },
        earn(amount) { coins += amount; },
        settleNext() {
            const order = orders.shift();
            if (!order) return 'no orders left';
            if (order.price > coins) return `${order.item} refused (${order.price} > ${coins} coins)`;
            coins -= order.price;
            return `bought ${order.item} for ${order.price}, ${coins} coins left`;
        },
    };
    console.log(`transaction.js: ${orders.length} orders, ${coins} coins`);
})();
